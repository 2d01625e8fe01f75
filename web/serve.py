#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 as a web host would: the right types (application/wasm),
no stale copies (no-cache), and gzip for the large files when the browser takes it.

  serve.py SITE [PORT]      PORT 0 picks a free one; the address is printed first.
"""
import gzip
import http.server
import os
import sys
import threading

TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.html': 'text/html',
         '.data': 'application/octet-stream', '.css': 'text/css', '.png': 'image/png'}
COMPRESSED = {'.wasm', '.js', '.data', '.html'}


class Handler(http.server.SimpleHTTPRequestHandler):
    cache = {}
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split('?', 1)[0]
        if path.endswith('/'):
            path += 'index.html'
        full = os.path.realpath(os.path.join(self.directory, path.lstrip('/')))
        if not full.startswith(os.path.realpath(self.directory) + os.sep) or \
                not os.path.isfile(full):
            self.send_error(404)
            return
        ext = os.path.splitext(full)[1]
        body = open(full, 'rb').read()
        encoding = None
        if ext in COMPRESSED and 'gzip' in self.headers.get('Accept-Encoding', ''):
            key = (full, os.path.getmtime(full))
            with self.lock:
                if key not in self.cache:
                    self.cache[key] = gzip.compress(body, 6)
                body = self.cache[key]
            encoding = 'gzip'
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(ext, 'application/octet-stream'))
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-cache')
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.end_headers()
        self.wfile.write(body)


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080

    def handler(*args, **kwargs):
        return Handler(*args, directory=site, **kwargs)

    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    print('http://127.0.0.1:%d/' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
