#!/usr/bin/env python3
"""Serves the browser build (build/web by default) over HTTP and prints its address.

usage: serve.py [DIR] [--host HOST] [--port PORT]
The host is 127.0.0.1 unless told otherwise (HX_WEB_HOST or --host; 0.0.0.0 lets a phone on the same
network open it), the port a free one unless given (HX_WEB_PORT or --port)."""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".html": "text/html; charset=utf-8"}

    def end_headers(self):
        # A rebuilt game is picked up on the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("HX_WEB_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "web"))
    parser.add_argument("--host", default=os.environ.get("HX_WEB_HOST", "127.0.0.1"))
    parser.add_argument("--port", type=int, default=int(os.environ.get("HX_WEB_PORT", "0")))
    args = parser.parse_args()
    folder = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve.py: {folder} holds no browser build (./run web builds it)")
    server = http.server.ThreadingHTTPServer((args.host, args.port), functools.partial(Handler, directory=folder))
    host, port = server.server_address[:2]
    shown = "127.0.0.1" if host == "0.0.0.0" else host
    print(f"serving {folder} at http://{shown}:{port}/", flush=True)
    if host == "0.0.0.0":
        print("  (on every network interface: a phone on the same network opens http://THIS-MACHINE'S-ADDRESS:"
              f"{port}/)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
