#!/usr/bin/env python3
"""A tiny HTTP server for the web-picture tests, on 127.0.0.1 only.

Usage: picture_server.py FOLDER PORT_FILE
Serves FOLDER/good.png at /good.png and a few bad answers; writes the chosen port to PORT_FILE once
it listens. Exits by itself after five minutes so a crashed test never leaves it behind.
"""
import http.server
import os
import sys
import threading
import time


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_body(self, status, content_type, body):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        folder = self.server.folder
        if self.path == "/good.png":
            with open(os.path.join(folder, "good.png"), "rb") as f:
                self.send_body(200, "image/png", f.read())
        elif self.path == "/slow.png":
            time.sleep(30)
            self.send_body(200, "image/png", b"")
        elif self.path == "/huge.png":
            size = 64 * 1024 * 1024
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            chunk = b"\0" * 65536
            try:
                for _ in range(size // len(chunk)):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
        elif self.path == "/text.png":
            self.send_body(200, "image/png", b"<html>this is not a picture</html>")
        else:
            self.send_body(404, "text/plain", b"not found")


def main():
    folder, port_file = sys.argv[1], sys.argv[2]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.folder = folder
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    threading.Timer(300, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
