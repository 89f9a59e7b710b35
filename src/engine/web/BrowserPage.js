// The page's side of the browser build, run before the game's main():
// - the data folder /data lives in IndexedDB: it is loaded before main() reads the settings, and saved
//   back right after every frame that wrote a file there (one save at a time; writes during a save
//   start one more when it ends);
// - the remote configuration is fetched from the page's own folder (remote-config.json) and handed to
//   the game as a file; without it the game keeps its compiled-in values;
// - the browser lets sound start only after a touch, a click or a key: the first one resumes it
//   (autoResumeAudioContext, at the end).
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var dataFolder = '/data';
  var remoteConfigFile = '/remote/remote-config.json';
  var maxRemoteConfigBytes = 1 << 20;

  // The game's log lines: errors and warnings as the console's own, the rest as plain lines.
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) {
    if (text.indexOf('[error]') === 0) console.error(text);
    else if (text.indexOf('[warning]') === 0) console.warn(text);
    else console.log(text);
  };

  // The command line: the page address's "args" parameter (options split on spaces, e.g.
  // index.html?args=--mode%20classic%20--seed%207), then the data folder and the view's size (--size,
  // in CSS pixels) unless they were given there.
  Module.arguments = Module.arguments || [];
  var given = new URLSearchParams(window.location.search).get('args');
  if (given) {
    given.split(' ').forEach(function (word) { if (word) Module.arguments.push(word); });
  }
  function defaultOption(name, value) {
    var named = Module.arguments.some(function (word) {
      return word === name || word.indexOf(name + '=') === 0;
    });
    if (!named) Module.arguments.push(name, value);
  }
  defaultOption('--data-dir', dataFolder);
  defaultOption('--size', Math.max(90, window.innerWidth || 390) + 'x' + Math.max(160, window.innerHeight || 844));

  // Saving the data folder to IndexedDB: at most one save runs; asks while it runs make one more.
  var saving = false;
  var saveAgain = false;
  var saveQueued = false;
  function saveDataFolder() {
    saveQueued = false;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.error('blockhat: the data folder could not be saved to IndexedDB: ' + error);
      else console.log('web: data folder synced');
      if (saveAgain) {
        saveAgain = false;
        saveDataFolder();
      }
    });
  }
  // Every write, rename or removal below /data asks for one save right after the current frame.
  function watchDataFolder() {
    // The log files are written all the time; they are saved with the next save, not on their own.
    function touches(path) {
      return typeof path === 'string' && (path === dataFolder || path.indexOf(dataFolder + '/') === 0) &&
             !/\.log(\.\d+)?$/.test(path);
    }
    function changed() {
      if (saveQueued) return;
      saveQueued = true;
      setTimeout(saveDataFolder, 0);
    }
    var write = FS.write;
    FS.write = function (stream) {
      var written = write.apply(this, arguments);
      if (stream && touches(stream.path)) changed();
      return written;
    };
    ['rename', 'unlink', 'rmdir', 'truncate', 'mkdir'].forEach(function (name) {
      var original = FS[name];
      FS[name] = function (path, other) {
        var result = original.apply(this, arguments);
        if (touches(path) || touches(other)) changed();
        return result;
      };
    });
    Module.blockhatSaveDataFolder = saveDataFolder;
    // A tab being hidden may be closed next: save whatever is pending.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') saveDataFolder();
    });
  }

  function loadDataFolder() {
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('blockhat-data-folder');
    FS.syncfs(true, function (error) {
      if (error) console.error('blockhat: the data folder could not be read from IndexedDB: ' + error);
      watchDataFolder();
      removeRunDependency('blockhat-data-folder');
    });
  }

  function fetchRemoteConfig() {
    addRunDependency('blockhat-remote-config');
    var done = function () { removeRunDependency('blockhat-remote-config'); };
    fetch('remote-config.json', { cache: 'no-cache', credentials: 'same-origin' })
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        if (bytes.byteLength > maxRemoteConfigBytes) throw new Error('larger than 1 MB');
        FS.mkdirTree('/remote');
        FS.writeFile(remoteConfigFile, new Uint8Array(bytes));
        Module.arguments.push('--remote-config', remoteConfigFile);
        done();
      })
      .catch(function (error) {
        console.log('blockhat: no remote configuration (' + error.message + '); the built-in values apply');
        done();
      });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(loadDataFolder, fetchRemoteConfig);
})();

// Browsers keep audio suspended until the player acts on the page. SDL hands its audio context here when
// it opens the audio (Emscripten 3.1.6 does not define this function itself): the first touch, click or
// key resumes it.
var autoResumeAudioContext = function (context) {
  var events = ['touchend', 'mousedown', 'keydown'];
  function resume() {
    if (context.state !== 'running') context.resume();
    events.forEach(function (name) { document.removeEventListener(name, resume, true); });
  }
  if (context.state !== 'running') {
    events.forEach(function (name) { document.addEventListener(name, resume, true); });
  }
};
