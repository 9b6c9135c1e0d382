#!/usr/bin/env python3
"""Every endpoint and refusal of --serve, with a real HTTP client on loopback; the
answers held equal to those of the options without a screen, over the sample directory
and over a planted file whose texts are hostile."""

import hashlib
import json
import os
import shutil
import socket
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hostile_directory import HOSTILE_LINES  # noqa: E402
from service_support import EXAMPLES, Service, one_shot, raw_exchange, write_directory  # noqa: E402

# Pairs and numbers that meet every kind of answer: found, not found, short and empty
# codes (answered by the search's own pass), code characters other than digits.
PAIRS = [("201", "200"), ("201", "999"), ("212", "212"), ("989", "225"), ("", ""),
         ("20", "1"), ("201", ""), ("2.1", "-,0"), ("999", "999"), ("310", "310")]
NUMBERS = ["201-200-1234", "(201) 200-1234", "+1 201 200 1234", "12012001234 x12",
           "201 999 1234", "hello", "201-20", "  ", "tel:+1-212-301-0000", "989.225.0000"]


def json_lines(data):
    return [json.loads(line) for line in data.decode("utf-8").splitlines()]


class Endpoints:
    """The checks, for a directory set up by a subclass."""

    directory = None
    service = None

    def assert_same_as_one_shot(self, path, *options, stdin=b""):
        status, headers, body = self.service.request("GET", path)
        self.assertEqual(status, 200, body)
        self.assertEqual(json_lines(body), json_lines(one_shot(self.directory, "--json", *options, stdin=stdin)))
        return headers

    def test_search_answers_as_the_search_option(self):
        for area, exchange in PAIRS:
            with self.subTest(area=area, exchange=exchange):
                from urllib.parse import urlencode
                headers = self.assert_same_as_one_shot(
                    "/v1/search?" + urlencode({"area": area, "exchange": exchange}),
                    "--search", area, exchange)
                self.assertEqual(headers["content-type"], "application/json")
                self.assertEqual(headers["directory-release"], self.release[:12])

    def test_numbers_answer_as_the_numbers_option(self):
        log = "\n".join(NUMBERS).encode() + b"\n"
        expected = json_lines(one_shot(self.directory, "--json", "--numbers", stdin=log))
        status, headers, body = self.service.request("POST", "/v1/numbers", body=log)
        self.assertEqual(status, 200)
        self.assertEqual(headers["content-type"], "application/x-ndjson")
        self.assertEqual(json_lines(body), expected)
        # One at a time: the same objects, without the summary; a refusal names the reason.
        by_input = {o["input"]: o for o in expected if o["type"] == "number"}
        from urllib.parse import quote
        for number in NUMBERS:
            with self.subTest(number=number):
                status, _, body = self.service.request("GET", "/v1/number?n=" + quote(number))
                objects = json_lines(body)
                if number.strip() == "":
                    self.assertEqual((status, objects[0]["code"]), (400, "invalid-number"))
                elif by_input[number].get("error"):
                    self.assertEqual(status, 400)
                    self.assertEqual(objects[0]["code"], "invalid-number")
                    self.assertEqual(objects[0]["message"], by_input[number]["error"])
                else:
                    self.assertEqual((status, objects), (200, [by_input[number]]))

    def test_cities_areas_and_the_listing_answer_as_their_options(self):
        from urllib.parse import quote
        for text in self.city_texts:
            with self.subTest(city=text):
                self.assert_same_as_one_shot("/v1/city?q=" + quote(text), "--city", text)
        for area in self.areas:
            with self.subTest(area=area):
                self.assert_same_as_one_shot("/v1/area/" + area, "--area", area)
        self.assert_same_as_one_shot("/v1/cities", "--list")
        status, _, body = self.service.request("GET", "/v1/city?q=&limit=2")
        self.assertEqual(json_lines(body), json_lines(one_shot(self.directory, "--json", "--city", ""))[:2])

    def test_tables_by_accept_answer_as_the_table_options(self):
        from urllib.parse import quote
        log = "\n".join(NUMBERS).encode() + b"\n"
        forms = [("text/tab-separated-values", ["--tsv"], "text/tab-separated-values; charset=utf-8"),
                 ("text/csv", ["--csv"], "text/csv; charset=utf-8; header=absent"),
                 ("text/csv; header=present", ["--csv", "--header"],
                  "text/csv; charset=utf-8; header=present"),
                 ("text/csv;q=0.9, text/tab-separated-values;q=0.5", ["--csv"],
                  "text/csv; charset=utf-8; header=absent")]
        for accept, options, content_type in forms:
            asks = [("GET", "/v1/city?q=" + quote(self.city_texts[0]), None, ["--city", self.city_texts[0]]),
                    ("GET", "/v1/area/" + self.areas[0], None, ["--area", self.areas[0]]),
                    ("GET", "/v1/cities", None, ["--list"]),
                    ("GET", "/v1/answers", None, ["--answers"]),
                    ("POST", "/v1/numbers", log, ["--numbers"])]
            for method, path, body, question in asks:
                with self.subTest(accept=accept, path=path):
                    status, headers, got = self.service.request(method, path, body, {"Accept": accept})
                    self.assertEqual(status, 200, got)
                    self.assertEqual(headers["content-type"], content_type)
                    self.assertEqual(got, one_shot(self.directory, *options, *question, stdin=body or b""))
        # One number: its row alone, after the header row when asked for.
        status, _, got = self.service.request("GET", "/v1/number?n=" + quote(NUMBERS[0]), None,
                                              {"Accept": "text/csv; header=present"})
        self.assertEqual(got, one_shot(self.directory, "--csv", "--header", "--numbers",
                                       stdin=NUMBERS[0].encode() + b"\n"))

    def test_the_answers_table_holds_what_the_search_answers(self):
        status, _, body = self.service.request("GET", "/v1/answers")
        self.assertEqual(status, 200)
        answers = json_lines(body)
        self.assertGreater(len(answers), 0)
        step = max(1, len(answers) // 25)
        for answer in answers[::step]:
            expected = json_lines(one_shot(self.directory, "--json", "--search",
                                           answer["area_code"], answer["exchange"]))
            self.assertEqual([answer], expected)

    def test_directory_says_which_release_answers(self):
        status, objects = self.service.get_json("/v1/directory")
        self.assertEqual(status, 200)
        directory = objects[0]
        with open(os.path.join(self.directory, "voradial.dat"), "rb") as file:
            data = file.read()
        self.assertEqual(directory["sha256"], hashlib.sha256(data).hexdigest())
        self.assertEqual(directory["size"], len(data))
        self.assertEqual(directory["name"], "voradial.dat")
        summary = [o for o in json_lines(one_shot(self.directory, "--check", "--json"))
                   if o["type"] == "summary"][0]
        for member in ("lines", "area_codes", "cities", "exchanges", "errors", "warnings"):
            self.assertEqual(directory[member], summary[member], member)
        self.assertFalse(directory["reload"]["kept_old"])


class SampleDirectory(Endpoints, unittest.TestCase):
    city_texts = ["fort lee", "SPRINGFIELD, IL", "zzz-no-such-city", "a"]
    areas = ["201", "989", "999"]

    @classmethod
    def setUpClass(cls):
        cls.directory = EXAMPLES
        cls.service = Service(EXAMPLES)
        cls.service.wait_ready()
        cls.release = cls.service.release()

    @classmethod
    def tearDownClass(cls):
        cls.assert_stops = cls.service.stop()
        cls.service.__exit__()

    def test_health_readiness_and_metrics(self):
        status, _, body = self.service.request("GET", "/healthz")
        self.assertEqual((status, json.loads(body)), (200, {"status": "ok"}))
        status, _, body = self.service.request("GET", "/readyz")
        self.assertEqual(status, 200)
        self.assertEqual(json.loads(body)["release"], self.release[:12])
        self.service.request("GET", "/v1/number?n=2012001234")
        status, headers, body = self.service.request("GET", "/metrics")
        self.assertEqual(status, 200)
        self.assertTrue(headers["content-type"].startswith("text/plain; version=0.0.4"))
        text = body.decode()
        for name in ("voradial_http_requests_total{", "voradial_http_request_duration_seconds_bucket{le=\"+Inf\"}",
                     "voradial_reloads_total 1", "voradial_reload_failures_total 0",
                     "voradial_numbers_answered_total", "voradial_directory_release_info{"):
            self.assertIn(name, text)
        self.assertIn('route="/readyz",code="200"', text)

    def test_page_and_its_resources_come_from_the_program(self):
        status, headers, body = self.service.request("GET", "/")
        self.assertEqual(status, 200)
        self.assertEqual(headers["content-type"], "text/html; charset=utf-8")
        policy = headers["content-security-policy"]
        self.assertIn("default-src 'none'", policy)
        self.assertIn("script-src 'self'", policy)
        self.assertNotIn("unsafe-inline", policy)
        page = body.decode()
        self.assertNotIn("http://", page.replace("http-equiv", ""))
        self.assertNotIn("https://", page)
        self.assertNotRegex(page, r"<script>|<script [^>]*>[^<]")  # no inline script
        for path, kind in (("/app.js", "text/javascript"), ("/app.css", "text/css")):
            status, headers, body = self.service.request("GET", path)
            self.assertEqual(status, 200)
            self.assertTrue(headers["content-type"].startswith(kind))
            self.assertNotIn(b"innerHTML", body)

    def test_refusals_have_their_status_and_code(self):
        long_target = "/v1/search?area=201&exchange=200&pad=" + "x" * 9000
        cases = [
            ("GET", "/v1/search?area=201", None, {}, 400, "missing-parameter"),
            ("GET", "/v1/search?area=2x1&exchange=200", None, {}, 400, "invalid-code"),
            ("GET", "/v1/search?area=201&exchange=%zz", None, {}, 400, "bad-request"),
            ("GET", "/v1/number", None, {}, 400, "missing-parameter"),
            ("GET", "/v1/area/20", None, {}, 400, "invalid-area-code"),
            ("GET", "/v1/city?q=a&limit=x", None, {}, 400, "bad-request"),
            ("GET", "/nothing/here", None, {}, 404, "not-found"),
            ("GET", "/v1/numbers", None, {}, 405, "method-not-allowed"),
            ("POST", "/v1/search?area=201&exchange=200", b"x", {}, 405, "method-not-allowed"),
            ("DELETE", "/v1/directory", None, {}, 405, "method-not-allowed"),
            ("GET", "/v1/search?area=201&exchange=200", None, {"Accept": "text/csv"}, 406, "not-acceptable"),
            ("GET", "/v1/cities", b"x" * 200000, {}, 413, "body-too-large"),
            ("GET", long_target, None, {}, 414, "uri-too-long"),
            ("GET", "/v1/cities", None, {"X-Big": "y" * 9000}, 431, "headers-too-large"),
            ("GET", "/v1/cities", None, {"X-%d" % i: "y" * 1000 for i in range(20)}, 431, "headers-too-large"),
        ]
        for method, path, body, headers, status, code in cases:
            with self.subTest(method=method, path=path[:40], status=status):
                got_status, got_headers, got_body = self.service.request(method, path, body, headers)
                self.assertEqual(got_status, status, got_body)
                error = json.loads(got_body)
                self.assertEqual((error["type"], error["status"], error["code"]), ("error", status, code))
                self.assertTrue(error["message"])
                self.assertEqual(got_headers["content-type"], "application/json")
                if status == 405:
                    self.assertIn(got_headers["allow"], ("GET, HEAD", "POST"))
        # A request line far past every limit, sent raw: 414 all the same.
        reply = raw_exchange(self.service.port, b"GET /" + b"a" * 20000 + b" HTTP/1.1\r\nHost: x\r\n\r\n")
        self.assertTrue(reply.startswith(b"HTTP/1.1 414 "), reply[:100])
        reply = raw_exchange(self.service.port, b"GET / HTTP/1.1\r\nHost: x\r\nX: " + b"b" * 20000 + b"\r\n\r\n")
        self.assertTrue(reply.startswith(b"HTTP/1.1 431 "), reply[:100])
        reply = raw_exchange(self.service.port, b"NOT HTTP AT ALL\r\n\r\n")
        self.assertTrue(reply.startswith(b"HTTP/1.1 400 "), reply[:100])

    def test_keep_alive_head_and_the_log(self):
        connection = self.service.connection()
        for _ in range(3):
            connection.request("GET", "/v1/search?area=201&exchange=200")
            response = connection.getresponse()
            self.assertEqual(response.status, 200)
            self.assertEqual(json.loads(response.read())["city"], "Jersey City, NJ")
        connection.request("HEAD", "/v1/cities")
        response = connection.getresponse()
        self.assertEqual(response.status, 200)
        self.assertEqual(response.read(), b"")
        self.assertGreater(int(response.getheader("content-length")), 100000)
        connection.close()
        before = len(self.service.lines)
        self.service.request("GET", "/v1/search?area=201&exchange=200&note=%22%0a")
        # The lines of the requests before may come later still: this one's own line.
        line = self.service.wait_for_line(r'"GET /v1/search.*note=', after=before)
        self.assertRegex(line, r'^127\.0\.0\.1 - - \[\d\d/\w{3}/\d{4}:\d\d:\d\d:\d\d \+0000\] '
                               r'"GET /v1/search\?area=201&exchange=200&note=%22%0a HTTP/1\.1" 200 \d+$')

    def test_a_call_log_in_pieces_and_many_lines(self):
        lines = [b"201-200-%04d" % i for i in range(20000)] + [b"bad line", b"+1 989 225 0000"]
        log = b"\n".join(lines)  # no line end after the last line
        expected = json_lines(one_shot(self.directory, "--json", "--numbers", stdin=log))

        def pieces():
            for at in range(0, len(log), 7777):
                yield log[at:at + 7777]

        connection = self.service.connection()
        connection.request("POST", "/v1/numbers", body=pieces(), encode_chunked=True,
                           headers={"Transfer-Encoding": "chunked"})
        response = connection.getresponse()
        self.assertEqual(response.status, 200)
        self.assertEqual(json_lines(response.read()), expected)
        connection.close()


class HostileDirectory(Endpoints, unittest.TestCase):
    city_texts = ["<script>", '"co"', "&", "\\", "caf", "<b>", "café", "CAFÉ", "█▒", "€"]
    areas = ["201", "212"]

    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.mkdtemp(prefix="voradial-hostile-")
        write_directory(os.path.join(cls.directory, "voradial.dat"), HOSTILE_LINES)
        cls.service = Service(cls.directory, "--json")
        cls.service.wait_ready()
        cls.release = cls.service.release()

    @classmethod
    def tearDownClass(cls):
        cls.service.stop()
        cls.service.__exit__()
        shutil.rmtree(cls.directory)

    def test_log_in_json_lines(self):
        before = len(self.service.lines)
        self.service.request("GET", "/v1/city?q=%3Cscript%3E%22%01")
        line = self.service.wait_for_line(r'"type":"request".*%3Cscript%3E%22%01', after=before)
        entry = json.loads(line)
        self.assertEqual(entry["target"], "/v1/city?q=%3Cscript%3E%22%01")
        self.assertEqual((entry["method"], entry["status"], entry["remote"]), ("GET", 200, "127.0.0.1"))
        self.assertEqual(entry["release"], self.release[:12])


class FilesThatDoNotLoad(unittest.TestCase):
    def test_no_directory_is_503_until_one_comes(self):
        directory = tempfile.mkdtemp(prefix="voradial-empty-")
        try:
            with Service(directory) as service:
                service.wait_for_line(r"not loaded: voradial\.dat: No such file or directory")
                for path in ("/v1/search?area=201&exchange=200", "/v1/directory", "/readyz"):
                    status, headers, body = service.request("GET", path)
                    self.assertEqual(status, 503, path)
                    error = json.loads(body)
                    self.assertEqual(error["code"], "no-directory")
                    self.assertIn("No such file or directory", error["message"])
                    self.assertEqual(headers["retry-after"], "1")
                self.assertEqual(service.request("GET", "/healthz")[0], 200)
                shutil.copy(os.path.join(EXAMPLES, "voradial.dat"), os.path.join(directory, "voradial.dat"))
                service.wait_ready()
                status, objects = service.get_json("/v1/search?area=201&exchange=200")
                self.assertEqual((status, objects[0]["city"]), (200, "Jersey City, NJ"))
                self.assertEqual(service.stop(), 0)
        finally:
            shutil.rmtree(directory)

    def test_a_file_with_errors_is_served_only_when_told(self):
        directory = tempfile.mkdtemp(prefix="voradial-errors-")
        try:
            # Hoboken's 216 is answered by Jersey City's line: an error of the check.
            write_directory(os.path.join(directory, "voradial.dat"),
                            [b"#201 New Jersey", b"*Jersey City, NJ", b" 200 216", b"*Hoboken, NJ", b" 216 217"])
            with Service(directory) as service:
                service.wait_for_line(r"not loaded: voradial\.dat: 1 error found by --check")
                status, _, body = service.request("GET", "/readyz")
                self.assertEqual(status, 503)
                self.assertIn("1 error found by --check", json.loads(body)["message"])
                service.stop()
            with Service(directory, "--serve-with-errors") as service:
                service.wait_ready()
                status, objects = service.get_json("/v1/directory")
                self.assertEqual((objects[0]["errors"], objects[0]["cities"]), (1, 2))
                self.assertEqual(service.stop(), 0)
        finally:
            shutil.rmtree(directory)

    def test_an_address_that_is_none_is_a_usage_error(self):
        for address in ("localhost:80", "1.2.3.4.5", "[::1", "127.0.0.1:99999"):
            with self.subTest(address=address):
                import subprocess
                from service_support import BINARY
                result = subprocess.run([BINARY, "--serve", address], stdin=subprocess.DEVNULL,
                                        capture_output=True, timeout=30)
                self.assertEqual(result.returncode, 2)
                self.assertIn(b"invalid address", result.stderr)
        # A port taken by another listener.
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            import subprocess
            from service_support import BINARY
            result = subprocess.run([BINARY, "--serve", "127.0.0.1:%d" % taken.getsockname()[1]],
                                    stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
            self.assertEqual(result.returncode, 2)
            self.assertIn(b"Address already in use", result.stderr)


if __name__ == "__main__":
    unittest.main()
