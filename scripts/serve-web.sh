#!/usr/bin/env bash
# Serves the browser build (build/web/, made by scripts/build-web.sh) on this machine only, for a person
# to try: prints the address and serves until stopped (Ctrl+C).
#   BLOCKHAT_WEB_PORT  the port (default 8080; 0 picks a free one)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/web/index.html ]; then
  echo "serve-web: build/web/index.html is missing; run scripts/build-web.sh first" >&2
  exit 1
fi
exec python3 - "${BLOCKHAT_WEB_PORT:-8080}" <<'PY'
import functools
import http.server
import sys

class Handler(http.server.SimpleHTTPRequestHandler):
    # WebAssembly must come as application/wasm for the browser to compile it while it downloads.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}

    def end_headers(self):
        # Each reload sees a fresh build (the service worker keeps the offline copy).
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

handler = functools.partial(Handler, directory="build/web")
server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), handler)
host, port = server.server_address[:2]
print(f"serve-web: Blockhat is at http://{host}:{port}/ (Ctrl+C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
