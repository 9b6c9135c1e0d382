#!/usr/bin/env python3
"""Live reloads of --serve: the file replaced again and again while a client asks
without pause; a broken file; SIGHUP."""

import json
import os
import shutil
import signal
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from service_support import EXAMPLES, WAIT, Service, replace_file  # noqa: E402

SWAPS = 20
QUERY = "/v1/search?area=201&exchange=200"


class Asker(threading.Thread):
    """Asks QUERY on one keep-alive connection without pause until told to stop; keeps
    every answer with the release its header names, and every failure."""

    def __init__(self, service):
        super().__init__(daemon=True)
        self.service = service
        self.answers = []
        self.failures = []
        self.done = threading.Event()

    def run(self):
        connection = self.service.connection()
        # Bounded: the test stops it long before this many.
        for _ in range(1_000_000):
            if self.done.is_set():
                break
            try:
                connection.request("GET", QUERY)
                response = connection.getresponse()
                body = response.read()
                if response.status != 200:
                    self.failures.append((response.status, body))
                    continue
                self.answers.append((response.getheader("Directory-Release"), json.loads(body)))
            except Exception as error:  # noqa: BLE001 - every failure counts
                self.failures.append(repr(error))
                connection.close()
                connection = self.service.connection()
        connection.close()

    def stop(self):
        self.done.set()
        self.join(WAIT)


class Reloads(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="voradial-reload-")
        self.path = os.path.join(self.directory, "voradial.dat")
        with open(os.path.join(EXAMPLES, "voradial.dat"), "rb") as file:
            self.old = file.read()
        self.new = self.old.replace(b"*Jersey City, NJ", b"*Jersey City (new), NJ", 1)
        self.assertNotEqual(self.old, self.new)
        shutil.copy(os.path.join(EXAMPLES, "voradial.dat"), self.path)

    def tearDown(self):
        shutil.rmtree(self.directory)

    def wait_for_release(self, service, data):
        import hashlib
        digest = hashlib.sha256(data).hexdigest()
        service.wait_until(lambda: service.release() == digest, "release " + digest[:12])
        return digest[:12]

    def test_twenty_swaps_under_load_fail_no_request(self):
        with Service(self.directory, "--quiet") as service:
            service.wait_ready()
            tags = {self.wait_for_release(service, self.old): "Jersey City, NJ"}
            asker = Asker(service)
            asker.start()
            for swap in range(SWAPS):
                data = self.new if swap % 2 == 0 else self.old
                replace_file(self.path, data)
                tags[self.wait_for_release(service, data)] = (
                    "Jersey City (new), NJ" if data is self.new else "Jersey City, NJ")
            # The last swap put the old file back; one more to end on the new release.
            replace_file(self.path, self.new)
            last = self.wait_for_release(service, self.new)
            seen = len(asker.answers)
            service.wait_until(lambda: len(asker.answers) > seen + 50, "answers after the last swap")
            asker.stop()
            self.assertEqual(asker.failures, [])
            self.assertGreater(len(asker.answers), 100)
            for tag, answer in asker.answers:
                self.assertIn(tag, tags)
                self.assertEqual(answer["city"], tags[tag])
            after = asker.answers[seen:]
            self.assertTrue(all(tag == last for tag, _ in after))
            self.assertEqual({tag for tag, _ in asker.answers}, set(tags))
            status, objects = service.get_json("/v1/directory")
            self.assertEqual(objects[0]["reload"]["loads"], SWAPS + 2)
            self.assertEqual(service.stop(), 0)

    def test_a_broken_file_leaves_the_old_release_answering(self):
        with Service(self.directory, "--quiet") as service:
            service.wait_ready()
            old = self.wait_for_release(service, self.old)
            asker = Asker(service)
            asker.start()
            # A file with an error of the check (an exchange answered by another city's
            # line), then no file, then a directory in its place.
            broken = self.old.replace(b"*Jersey City, NJ\r\n", b"*Jersey City, NJ\r\n 201\r\n*Other\r\n 201\r\n", 1)
            lines = len(service.lines)
            replace_file(self.path, broken)
            service.wait_for_line(r"not loaded: voradial\.dat: \d+ errors? found by --check.*keeps answering", lines)
            lines = len(service.lines)
            os.remove(self.path)
            service.wait_for_line(r"not loaded: voradial\.dat: No such file or directory", lines)
            lines = len(service.lines)
            os.mkdir(self.path)
            service.wait_for_line(r"not loaded: voradial\.dat: Is a directory", lines)
            status, _, body = service.request("GET", "/readyz")
            self.assertEqual(status, 200)
            reload = json.loads(body)["reload"]
            self.assertTrue(reload["kept_old"])
            self.assertIn("Is a directory", reload["reason"])
            status, objects = service.get_json("/v1/directory")
            self.assertEqual(objects[0]["reload"]["failures"], 3)
            seen = len(asker.answers)
            service.wait_until(lambda: len(asker.answers) > seen + 20, "answers after the failures")
            asker.stop()
            self.assertEqual(asker.failures, [])
            self.assertTrue(all(tag == old and a["city"] == "Jersey City, NJ" for tag, a in asker.answers))
            # Mended: the next good file is taken.
            os.rmdir(self.path)
            replace_file(self.path, self.new)
            self.wait_for_release(service, self.new)
            self.assertEqual(service.stop(), 0)

    def test_sighup_loads_the_file_again(self):
        with Service(self.directory) as service:
            service.wait_ready()
            lines = len(service.lines)
            service.process.send_signal(signal.SIGHUP)
            service.wait_for_line(r"SIGHUP: loading the directory file again", lines)
            # The first load's line may come after the readiness: two loads said.
            service.wait_until(lambda: sum("loaded voradial.dat: release" in line
                                           for line in list(service.lines)) == 2, "the second load")
            status, objects = service.get_json("/v1/directory")
            self.assertEqual(objects[0]["reload"]["loads"], 2)
            self.assertEqual(service.stop(signal.SIGINT), 0)


if __name__ == "__main__":
    unittest.main()
