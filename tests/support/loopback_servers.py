#!/usr/bin/python3
"""Real servers on loopback for the network tests.

  http  --root DIR [--cert C --key K] [--log FILE]   files from DIR, and routes that misbehave:
        /cut (the connection closes mid-body), /stall (the body stops coming), /malformed (no HTTP at all),
        /echo (answers with the request line, and a POST's body), /flood (a chunked body of FLOOD_BYTES, far
        more than any reply of the game), /drip (a body without length, a byte every DRIP_INTERVAL seconds for
        DRIP_SECONDS), /redirect?to=ADDRESS (a 302 to the address)
  smtp  --cert C --key K --user U --password P --maildir DIR   a relay that demands STARTTLS and a login,
        writing each mail it accepts to DIR as N.eml, with N.json (sender and recipients) written last
  smtp-drip   a relay that never finishes its greeting: a continued "220-" line every DRIP_INTERVAL seconds
        for DRIP_SECONDS, then it hangs up

Prints "PORT n" once it listens, then serves until it is terminated.
"""
import argparse
import http.server
import json
import os
import socket
import ssl
import sys
import threading
import time
import urllib.parse

STALL_SECONDS = 60
CUT_LENGTH = 100000
CUT_SENT = 1000
FLOOD_BYTES = 16 * 1024 * 1024
FLOOD_CHUNK = 64 * 1024
DRIP_INTERVAL = 0.2
DRIP_SECONDS = 30


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def tls_context(args):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    return context


def serve_http(args):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *unused):
            pass

        def record(self):
            if args.log:
                with open(args.log, "a") as log:
                    log.write(self.command + " " + self.path + "\n")

        def send_body(self, status, body, content_type="application/octet-stream"):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def flood(self):
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            chunk = b"%x\r\n" % FLOOD_CHUNK + b"f" * FLOOD_CHUNK + b"\r\n"
            for unused in range(FLOOD_BYTES // FLOOD_CHUNK):
                self.wfile.write(chunk)
            self.wfile.write(b"0\r\n\r\n")

        def drip(self):
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            for unused in range(int(DRIP_SECONDS / DRIP_INTERVAL)):
                self.wfile.write(b"d")
                self.wfile.flush()
                time.sleep(DRIP_INTERVAL)
            self.close_connection = True

        def redirect(self):
            query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
            self.send_response(302)
            self.send_header("Location", query.get("to", ["/"])[0])
            self.send_header("Content-Length", "0")
            self.end_headers()

        def do_GET(self):
            self.record()
            path = self.path.split("?")[0]
            if path == "/cut":
                self.send_response(200)
                self.send_header("Content-Length", str(CUT_LENGTH))
                self.end_headers()
                self.wfile.write(b"x" * CUT_SENT)
                self.wfile.flush()
                self.close_connection = True
                self.connection.shutdown(socket.SHUT_RDWR)
            elif path == "/stall":
                self.send_response(200)
                self.send_header("Content-Length", str(CUT_LENGTH))
                self.end_headers()
                self.wfile.write(b"x" * CUT_SENT)
                self.wfile.flush()
                time.sleep(STALL_SECONDS)
                self.close_connection = True
            elif path == "/malformed":
                self.wfile.write(b"this is not a reply\r\n\r\n")
                self.close_connection = True
            elif path == "/echo":
                self.send_body(200, self.requestline.encode(), "text/plain")
            elif path in ("/flood", "/drip", "/redirect"):
                try:
                    getattr(self, path[1:])()
                except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                    # The client gave up, as it should.
                    self.close_connection = True
            else:
                file = os.path.realpath(os.path.join(args.root, path.lstrip("/")))
                if file.startswith(os.path.realpath(args.root) + os.sep) and os.path.isfile(file):
                    with open(file, "rb") as served:
                        self.send_body(200, served.read())
                else:
                    self.send_body(404, b"not found", "text/plain")

        def do_POST(self):
            self.record()
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            self.send_body(200, self.requestline.encode() + b"\n" + body, "text/plain")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        server.socket = tls_context(args).wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


def serve_smtp(args):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult, LoginPassword

    counter = [0]
    lock = threading.Lock()

    class Relay:
        async def handle_DATA(self, server, session, envelope):
            with lock:
                counter[0] += 1
                number = counter[0]
            base = os.path.join(args.maildir, str(number))
            with open(base + ".eml", "wb") as mail:
                mail.write(envelope.original_content or envelope.content)
            facts = {"from": envelope.mail_from, "to": list(envelope.rcpt_tos)}
            with open(base + ".tmp", "w") as sidecar:
                json.dump(facts, sidecar)
            os.rename(base + ".tmp", base + ".json")
            return "250 OK"

    def authenticate(server, session, envelope, mechanism, auth_data):
        good = (isinstance(auth_data, LoginPassword) and auth_data.login == args.user.encode()
                and auth_data.password == args.password.encode())
        return AuthResult(success=good)

    port = free_port()
    controller = Controller(Relay(), hostname="127.0.0.1", port=port, tls_context=tls_context(args),
                            require_starttls=True, authenticator=authenticate, auth_require_tls=True)
    controller.start()
    print("PORT", port, flush=True)
    threading.Event().wait()


def serve_smtp_drip(args):
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen()

    def drip(connection):
        with connection:
            try:
                for _ in range(int(DRIP_SECONDS / DRIP_INTERVAL)):
                    connection.sendall(b"220-still greeting\r\n")
                    time.sleep(DRIP_INTERVAL)
            except OSError:
                pass

    print("PORT", listener.getsockname()[1], flush=True)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=drip, args=(connection,), daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["http", "smtp", "smtp-drip"])
    parser.add_argument("--root", default=".")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--log")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--maildir", default=".")
    args = parser.parse_args()
    {"http": serve_http, "smtp": serve_smtp, "smtp-drip": serve_smtp_drip}[args.kind](args)


if __name__ == "__main__":
    sys.exit(main())
