#!/usr/bin/env python3
"""A small HTTPS server on 127.0.0.1 that serves the question file in one of
several ways, for the downloader's tests and benchmarks.

  content_server.py certs DIR
      makes a test CA (ca.pem) and, signed by it, a certificate for 127.0.0.1
      (server.pem, server.key) and one for another host (other.pem, other.key).

  content_server.py serve --cert PEM --key KEY --mode MODE [--body FILE] --log FILE
      listens on a free port of 127.0.0.1, prints the port on one line, and
      appends every request it sees to the log as one JSON line.

Modes: length (Content-Length), chunked, close (no length, the end of the body
is the end of the connection), short (the connection ends 100 bytes before the
announced length), status:N, gzip (a small gzip that decodes to
64 MiB, sent whatever the client accepts), drip (one byte every 0.1 s, for
ever), redirect-http, redirect:N (a chain of N https redirects before the file),
cookie (the file with a Set-Cookie).
"""
import argparse
import gzip
import http.server
import json
import os
import ssl
import subprocess
import sys
import time

PATH = "/maralume/perguntas.json"


def make_certs(folder):
    def run(*args):
        subprocess.run(["openssl", *args], check=True, cwd=folder,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    run("req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
        "-subj", "/CN=Maralume test CA",
        "-addext", "basicConstraints=critical,CA:TRUE",
        "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    for name, san, cn in (("server", "IP:127.0.0.1", "127.0.0.1"),
                          ("other", "DNS:other.example", "other.example")):
        with open(os.path.join(folder, name + ".ext"), "w") as f:
            f.write("subjectAltName=%s\nextendedKeyUsage=serverAuth\n" % san)
        run("req", *ec, "-keyout", name + ".key", "-out", name + ".csr", "-subj", "/CN=" + cn)
        run("x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", name + ".pem", "-days", "2", "-extfile", name + ".ext")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    mode = "length"
    body = b""
    log = None
    bomb = b""

    def log_message(self, *args):
        pass

    def note(self):
        entry = {"method": self.command, "target": self.path,
                 "version": self.request_version,
                 "headers": [[k, v] for k, v in self.headers.items()]}
        with open(self.log, "a") as f:
            f.write(json.dumps(entry) + "\n")

    def head(self, status, headers):
        self.send_response_only(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Connection", "close")
        self.end_headers()

    def do_GET(self):
        self.note()
        mode = self.mode
        port = self.server.server_address[1]
        if mode.startswith("redirect:"):
            left = int(mode.split(":")[1]) if self.path == PATH else \
                int(self.path.rsplit("=", 1)[1])
            mode = "redirect" if left > 0 else "length"
        try:
            if mode.startswith("status:"):
                self.head(int(mode.split(":")[1]), [("Content-Length", "0")])
            elif mode == "redirect-http":
                self.head(302, [("Location", "http://127.0.0.1:%d%s" % (port, PATH)),
                                ("Content-Length", "0")])
            elif mode == "redirect":
                # Relative and absolute locations both appear in the chain.
                hop = "%s?hop=%d" % (PATH, left - 1)
                where = hop if left % 2 else "https://127.0.0.1:%d%s" % (port, hop)
                self.head(301 if left % 2 else 307, [("Location", where),
                                                     ("Content-Length", "0")])
            elif mode == "chunked":
                self.head(200, [("Transfer-Encoding", "chunked")])
                step = 4000
                for at in range(0, len(self.body), step):
                    part = self.body[at:at + step]
                    self.wfile.write(b"%x;ext=1\r\n%s\r\n" % (len(part), part))
                self.wfile.write(b"0\r\nX-Trailer: 1\r\n\r\n")
            elif mode == "close":
                self.head(200, [])
                self.wfile.write(self.body)
            elif mode == "short":
                self.head(200, [("Content-Length", str(len(self.body) + 100))])
                self.wfile.write(self.body)
            elif mode == "gzip":
                self.head(200, [("Content-Encoding", "gzip"),
                                ("Content-Length", str(len(self.bomb)))])
                self.wfile.write(self.bomb)
            elif mode == "drip":
                self.head(200, [("Content-Length", "100000")])
                while True:
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(0.1)
            else:
                extra = [("Set-Cookie", "sid=child-42; Path=/; Max-Age=3600")] \
                    if mode == "cookie" else []
                self.head(200, [("Content-Type", "application/json"),
                                ("Content-Length", str(len(self.body)))] + extra)
                self.wfile.write(self.body)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a refused handshake is one of the cases under test


def serve(args):
    Handler.mode = args.mode
    Handler.log = args.log
    if args.body:
        with open(args.body, "rb") as f:
            Handler.body = f.read()
    if args.mode == "gzip":
        Handler.bomb = gzip.compress(b" " * (64 * 1024 * 1024), compresslevel=9)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server = Server(("127.0.0.1", 0), Handler)
    server.socket = context.wrap_socket(server.socket, server_side=True,
                                        do_handshake_on_connect=False)
    print(server.server_address[1], flush=True)
    server.serve_forever()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "certs":
        make_certs(sys.argv[2])
        return
    parser = argparse.ArgumentParser()
    parser.add_argument("command", choices=["serve"])
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--mode", default="length")
    parser.add_argument("--body")
    parser.add_argument("--log", required=True)
    serve(parser.parse_args())


if __name__ == "__main__":
    main()
