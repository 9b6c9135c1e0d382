"""The real program serving on loopback, for the tests of --serve.

Service(directory, *options) starts `voradial --serve 127.0.0.1:0` in the directory,
reads the port it chose from its first line on standard error, and keeps every line it
writes there. Every wait is bounded: a test that waits too long fails, never hangs.
"""

import http.client
import json
import os
import re
import signal
import socket
import subprocess
import threading
import time

BINARY = os.environ.get("VORADIAL_BINARY", "voradial")
EXAMPLES = os.environ.get("EXAMPLES_DIR", "examples")
# Long enough for a loaded CI machine; a test that passes never waits this long.
WAIT = 30.0


class Service:
    def __init__(self, directory, *options, env=None):
        self.directory = directory
        self.lines = []
        self._changed = threading.Condition()
        self.process = subprocess.Popen(
            [BINARY, "--serve", "127.0.0.1:0", *options],
            cwd=directory, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE, env=env)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        line = self.wait_for_line(r"serving .* at http://127\.0\.0\.1:(\d+)/")
        self.port = int(re.search(r"127\.0\.0\.1:(\d+)/", line).group(1))

    def _read(self):
        for raw in self.process.stderr:
            with self._changed:
                self.lines.append(raw.decode("utf-8", "replace").rstrip("\n"))
                self._changed.notify_all()
        with self._changed:
            self._changed.notify_all()

    def wait_for_line(self, pattern, after=0, timeout=WAIT):
        """The first line of standard error from index `after` on that matches."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for line in self.lines[after:]:
                    if re.search(pattern, line):
                        return line
                left = deadline - time.monotonic()
                if left <= 0 or (self.process.poll() is not None and not self._reader.is_alive()):
                    raise AssertionError("no line matching %r; the lines: %r" % (pattern, self.lines))
                self._changed.wait(min(left, 0.5))

    def connection(self, timeout=WAIT):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)

    def request(self, method, path, body=None, headers=None):
        """(status, headers as a dict of lower-case names, body as bytes), on a new connection."""
        connection = self.connection()
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            data = response.read()
            return response.status, {k.lower(): v for k, v in response.getheaders()}, data
        finally:
            connection.close()

    def get_json(self, path):
        status, _, body = self.request("GET", path)
        return status, [json.loads(line) for line in body.decode("utf-8").splitlines()]

    def wait_until(self, check, what, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while True:
            value = check()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("waited in vain for " + what)
            time.sleep(0.02)

    def wait_ready(self):
        return self.wait_until(lambda: self.request("GET", "/readyz")[0] == 200, "/readyz")

    def release(self):
        status, objects = self.get_json("/v1/directory")
        return objects[0]["sha256"] if status == 200 else None

    def stop(self, signal_number=signal.SIGTERM, timeout=WAIT):
        if self.process.poll() is None:
            self.process.send_signal(signal_number)
        status = self.process.wait(timeout=timeout)
        self._reader.join(timeout)
        return status

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(WAIT)
        self._reader.join(WAIT)
        self.process.stderr.close()


def one_shot(directory, *options, stdin=b""):
    """What the program prints for the options without a screen, as bytes."""
    # The service takes typed text as UTF-8; the options take it in the locale's.
    env = dict(os.environ, LC_ALL="C.UTF-8")
    return subprocess.run([BINARY, *options], cwd=directory, input=stdin, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          timeout=WAIT, check=False).stdout


def write_directory(path, lines, end=b"\r\n"):
    """Writes a directory file of the byte lines, each ended as the program reads them."""
    with open(path, "wb") as out:
        out.write(b"".join(line + end for line in lines))


def replace_file(path, data):
    """Puts new contents in place at once, as a keeper should: a new file renamed over."""
    temporary = path + ".new"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def raw_exchange(port, data, timeout=WAIT):
    """Sends bytes on a fresh connection and reads until the service closes it."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as sock:
        sock.sendall(data)
        received = b""
        while True:
            piece = sock.recv(65536)
            if not piece:
                return received
            received += piece
