"""A real FTP server for the tests: pyftpdlib on loopback, one account.

Prints "PORT <n>" once listening. Writes one "CMD <line>" per command received
(the password replaced by "PASS") and "LOGIN <user>" per accepted login into
the --log file, so that a client that never reads them cannot stall it. Active mode and EPSV are refused, so
clients use PASV. Ends by itself after --lifetime seconds or when its
standard input closes (the test process ended).
"""
import argparse
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


LOG = None


def log(line):
    LOG.write(line + "\n")
    LOG.flush()


class Handler(FTPHandler):
    timeout = 30
    auth_failed_timeout = 0.1

    def pre_process_command(self, line, cmd, arg):
        log("CMD " + ("PASS" if cmd == "PASS" else line))
        return super().pre_process_command(line, cmd, arg)

    def on_login(self, username):
        log("LOGIN " + username)

    def ftp_PORT(self, line):
        self.respond("502 Active mode is not offered.")

    def ftp_EPRT(self, line):
        self.respond("502 Active mode is not offered.")

    def ftp_EPSV(self, line):
        self.respond("502 Use PASV.")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--lifetime", type=int, default=300)
    args = parser.parse_args()
    global LOG
    LOG = open(args.log, "a", encoding="utf-8")

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    Handler.authorizer = authorizer
    Handler.banner = "test ftp ready"
    server = FTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 16

    def stop_when_parent_goes():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=stop_when_parent_goes, daemon=True).start()
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    sys.stdout.write("PORT %d\n" % server.address[1])
    sys.stdout.flush()
    server.serve_forever(timeout=0.01)


if __name__ == "__main__":
    main()
