#!/usr/bin/env python3
"""The manners of --serve: slow clients hold no thread and are cut at the header time;
a stop lets the requests in flight finish and exits with 0."""

import http.client
import json
import os
import re
import socket
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from service_support import EXAMPLES, WAIT, Service, raw_exchange  # noqa: E402

SLOW_CLIENTS = 200
QUERY = "/v1/search?area=201&exchange=200"
# The time the service gives a header (ServiceLimits::header_time).
HEADER_TIME = 10.0


def still_open(sock):
    """Whether the service has not closed the connection (nothing to read, no end)."""
    sock.setblocking(False)
    try:
        return sock.recv(1, socket.MSG_PEEK) != b""
    except BlockingIOError:
        return True
    except OSError:
        return False
    finally:
        sock.setblocking(True)


class SlowClients(unittest.TestCase):
    def test_two_hundred_slow_clients_leave_the_others_answered(self):
        with Service(EXAMPLES, "--quiet", "--threads", "2") as service:
            service.wait_ready()
            slow = [socket.create_connection(("127.0.0.1", service.port), timeout=WAIT)
                    for _ in range(SLOW_CLIENTS)]
            request = b"GET " + QUERY.encode() + b" HTTP/1.1\r\nHost: x\r\n\r\n"
            stop = threading.Event()

            def trickle():
                # One byte a second on every slow connection, for at most the header time.
                for at in range(int(HEADER_TIME) + 5):
                    for sock in slow:
                        try:
                            sock.send(request[at:at + 1])
                        except OSError:
                            pass
                    if stop.wait(1.0):
                        return

            trickler = threading.Thread(target=trickle, daemon=True)
            trickler.start()
            try:
                # While all of them are open, a normal client is answered, request after
                # request: the slow ones hold none of the two threads.
                connection = service.connection()
                took = []
                for _ in range(50):
                    started = time.monotonic()
                    connection.request("GET", QUERY)
                    response = connection.getresponse()
                    self.assertEqual(response.status, 200)
                    self.assertEqual(json.loads(response.read())["city"], "Jersey City, NJ")
                    took.append(time.monotonic() - started)
                connection.close()
                self.assertTrue(all(still_open(sock) for sock in slow), "a slow client was cut early")
                took.sort()
                print("normal client with %d slow ones open: median %.2f ms, slowest %.2f ms"
                      % (SLOW_CLIENTS, took[len(took) // 2] * 1e3, took[-1] * 1e3), file=sys.stderr)
                # Past the header time every slow connection is closed by the service.
                deadline = time.monotonic() + HEADER_TIME + WAIT
                while any(still_open(sock) for sock in slow):
                    self.assertLess(time.monotonic(), deadline, "slow clients still held")
                    time.sleep(0.2)
            finally:
                stop.set()
                trickler.join(WAIT)
                for sock in slow:
                    sock.close()
            self.assertEqual(service.stop(), 0)


class ConnectionLimit(unittest.TestCase):
    def test_past_the_limit_new_connections_get_503(self):
        with Service(EXAMPLES, "--quiet", "--max-connections", "5") as service:
            service.wait_ready()
            # The connections of the waits are closed on the service's side too: only the
            # one asking is open.
            service.wait_until(lambda: "voradial_connections_open 1\n" in (self.metrics_or_none(service) or ""),
                               "the connections before to be closed")
            held = []
            for _ in range(5):
                connection = service.connection()
                connection.request("GET", QUERY)
                response = connection.getresponse()
                response.read()
                self.assertEqual(response.status, 200)
                held.append(connection)
            reply = raw_exchange(service.port, b"GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n")
            self.assertTrue(reply.startswith(b"HTTP/1.1 503 "), reply[:80])
            self.assertEqual(json.loads(reply.split(b"\r\n\r\n", 1)[1])["code"], "too-many-connections")
            held.pop().close()
            # The service sees the close in its own time: asked again until a slot is free.
            text = service.wait_until(lambda: self.metrics_or_none(service), "a free connection")
            # The one refused, and any of the asks above that came before the close was seen.
            refused = int(re.search(r"voradial_connections_refused_total (\d+)", text).group(1))
            self.assertGreaterEqual(refused, 1)
            for connection in held:
                connection.close()
            self.assertEqual(service.stop(), 0)

    @staticmethod
    def metrics_or_none(service):
        status, _, body = service.request("GET", "/metrics")
        return body.decode() if status == 200 else None


class Stops(unittest.TestCase):
    def test_sigterm_lets_the_requests_in_flight_finish(self):
        with Service(EXAMPLES, "--quiet") as service:
            service.wait_ready()
            lines = [b"201-200-%04d" % i for i in range(3000)]
            expected_summary = {"type": "summary", "numbers": 3000, "found": 3000, "not_found": 0, "invalid": 0}
            results = []
            started = threading.Barrier(5)
            release = threading.Event()

            first = b"\n".join(lines[:1500]) + b"\n"
            rest = b"\n".join(lines[1500:]) + b"\n"

            def post():
                # Half the body, then, once the service has begun to answer and the stop
                # was asked for, the rest.
                try:
                    with socket.create_connection(("127.0.0.1", service.port), timeout=WAIT) as sock:
                        sock.sendall(b"POST /v1/numbers HTTP/1.1\r\nHost: x\r\nContent-Length: %d\r\n"
                                     b"\r\n" % (len(first) + len(rest)) + first)
                        response = http.client.HTTPResponse(sock)
                        response.begin()
                        started.wait(WAIT)
                        release.wait(WAIT)
                        sock.sendall(rest)
                        objects = [json.loads(l) for l in response.read().decode().splitlines()]
                        results.append((response.status, len(objects), objects[-1]))
                except Exception as error:  # noqa: BLE001
                    results.append(repr(error))

            posters = [threading.Thread(target=post, daemon=True) for _ in range(4)]
            for poster in posters:
                poster.start()
            # An idle keep-alive connection, which the stop closes at once.
            idle = service.connection()
            idle.request("GET", QUERY)
            idle.getresponse().read()
            started.wait(WAIT)
            count = len(service.lines)
            service.process.terminate()
            service.wait_for_line(r"stopping: no new connections", count)
            # No new connection is taken now.
            with self.assertRaises(OSError):
                probe = service.connection(timeout=5)
                probe.request("GET", "/healthz")
                probe.getresponse().read()
            release.set()
            idle.close()
            for poster in posters:
                poster.join(WAIT)
            self.assertEqual(results, [(200, 3001, expected_summary)] * 4)
            self.assertEqual(service.process.wait(WAIT), 0)
            service.wait_for_line(r"^voradial: stopped$", count)


if __name__ == "__main__":
    unittest.main()
