#!/usr/bin/env python3
"""The look-up page of --serve in headless Chromium, driven by Selenium: typed from the
keyboard alone, at 375 and 1280 pixels, light and dark; a directory whose texts try to
be markup shows them as text and runs none of them. Skipped (77) without Chromium,
its driver or Selenium."""

import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hostile_directory import HOSTILE_LINES  # noqa: E402
from service_support import EXAMPLES, WAIT, Service, one_shot, write_directory  # noqa: E402

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service as DriverService
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    print("python3-selenium is not installed: skipped", file=sys.stderr)
    sys.exit(77)

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
DRIVER = shutil.which("chromedriver")
if not CHROMIUM or not DRIVER:
    print("chromium or chromedriver is not installed: skipped", file=sys.stderr)
    sys.exit(77)


def start_browser(profile):
    options = Options()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-dev-shm-usage", "--user-data-dir=" + profile):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    browser = webdriver.Chrome(service=DriverService(executable_path=DRIVER), options=options)
    browser.set_page_load_timeout(WAIT)
    browser.set_script_timeout(WAIT)
    return browser


class Page:
    """The checks of the page for the service a subclass starts."""

    @classmethod
    def start(cls, directory, *options):
        cls.directory = directory
        cls.service = Service(directory, "--quiet", *options)
        cls.service.wait_ready()
        cls.base = "http://127.0.0.1:%d" % cls.service.port
        cls.profile = tempfile.mkdtemp(prefix="voradial-chromium-")
        cls.browser = start_browser(cls.profile)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)
        cls.service.stop()
        cls.service.__exit__()

    def wait(self, check, what):
        try:
            return WebDriverWait(self.browser, WAIT, poll_frequency=0.05).until(lambda _: check())
        except Exception:
            raise AssertionError("waited in vain for %s; the answer shows %r" % (
                what, self.browser.find_element(By.ID, "answer").text))

    def open_page(self, path="/"):
        self.browser.get(self.base + path)
        self.wait(lambda: self.browser.execute_script("return document.readyState") == "complete", "the page")

    def type_entry(self, text):
        """Types into whatever has the focus, as a keyboard would: the field has it."""
        field = self.browser.switch_to.active_element
        self.assertEqual(field.get_attribute("id"), "q")
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.BACKSPACE)
        field.send_keys(text)
        self.wait(lambda: self.browser.current_url.endswith(
            "?q=" + self.browser.execute_script("return encodeURIComponent(arguments[0])", text)), "the link")
        self.wait(lambda: self.browser.execute_script(
            "return document.getElementById('answer').dataset.state === 'answered' && "
            "document.getElementById('q').value === arguments[0]", text), "an answer")

    def answer_text(self):
        return self.browser.find_element(By.ID, "answer").text

    def city_items(self):
        return [li.text for li in self.browser.find_elements(By.CSS_SELECTOR, "#cities li")]

    def one_shot_json(self, *options, stdin=b""):
        return [json.loads(l) for l in one_shot(self.directory, "--json", *options, stdin=stdin).decode().splitlines()]

    def number_answer(self, number):
        return self.one_shot_json("--numbers", stdin=number.encode() + b"\n")[0]


class SamplePage(Page, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.start(EXAMPLES)

    def setUp(self):
        self.browser.set_window_size(1280, 900)
        self.open_page()

    def test_the_field_has_a_label_and_the_focus(self):
        field = self.browser.switch_to.active_element
        self.assertEqual(field.get_attribute("id"), "q")
        label = self.browser.find_element(By.CSS_SELECTOR, "label[for=q]")
        self.assertEqual(label.text, "Phone number or city")

    def test_a_number_found_not_found_and_invalid(self):
        self.type_entry("(201) 200-1234")
        answer = self.number_answer("(201) 200-1234")
        text = self.answer_text()
        self.assertIn("Found: 201-200", text)
        self.assertIn(answer["city"], text)
        self.assertIn(answer["area_entry"], text)
        self.type_entry("201 999 1234")
        self.assertEqual(self.answer_text(), "Not found: 201-999 is not reached through Telvora.")
        self.type_entry("201-20")
        self.assertEqual(self.answer_text(), "Invalid: " + self.number_answer("201-20")["error"])

    def test_a_city_shows_its_exchanges(self):
        self.type_entry("fort lee")
        cities = self.one_shot_json("--city", "fort lee")
        items = self.city_items()
        self.assertEqual(len(items), len(cities))
        for item, city in zip(items, cities):
            self.assertIn(city["name"], item)
            self.assertIn(city["area_entry"], item)
            self.assertIn(" ".join(city["exchanges"]), item)

    def test_the_pasted_link_answers_at_once(self):
        self.type_entry("201-200-1234")
        link = self.browser.find_element(By.ID, "link").get_attribute("href")
        self.assertEqual(link, self.base + "/?q=201-200-1234")
        self.browser.get("about:blank")
        self.open_page("/?q=201-200-1234")
        self.wait(lambda: "Jersey City, NJ" in self.answer_text(), "the linked answer")
        self.assertEqual(self.browser.find_element(By.ID, "q").get_attribute("value"), "201-200-1234")

    def test_the_release_is_shown(self):
        tag = self.service.release()[:12]
        self.wait(lambda: "release " + tag in self.browser.find_element(By.ID, "release").text, "the release")

    def test_both_widths_fit_without_sideways_scrolling(self):
        for width in (375, 1280):
            with self.subTest(width=width):
                self.browser.set_window_size(width, 900)
                self.open_page("/?q=spring")
                self.wait(lambda: len(self.city_items()) > 0, "cities")
                inner, scroll, field = self.browser.execute_script(
                    "return [window.innerWidth, document.documentElement.scrollWidth,"
                    " document.getElementById('q').getBoundingClientRect().width]")
                self.assertLessEqual(scroll, inner)
                self.assertGreater(field, min(inner, 768) * 0.7)

    def test_light_and_dark(self):
        colours = {}
        for scheme in ("light", "dark"):
            self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                "features": [{"name": "prefers-color-scheme", "value": scheme}]})
            colours[scheme] = self.browser.execute_script(
                "const s = getComputedStyle(document.body); return [s.color, s.backgroundColor]")
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        self.assertEqual(colours["light"], ["rgb(27, 31, 36)", "rgb(255, 255, 255)"])
        self.assertEqual(colours["dark"], ["rgb(230, 237, 243)", "rgb(13, 17, 23)"])

    def test_no_policy_is_broken(self):
        self.type_entry("201-200-1234")
        messages = [entry["message"] for entry in self.browser.get_log("browser")]
        self.assertEqual([m for m in messages if "Content Security Policy" in m or "Refused" in m], [])


class HostilePage(Page, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        directory = tempfile.mkdtemp(prefix="voradial-hostile-page-")
        write_directory(os.path.join(directory, "voradial.dat"), HOSTILE_LINES)
        cls.start(directory)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.directory)

    def setUp(self):
        self.browser.set_window_size(1280, 900)
        self.open_page()

    def assert_nothing_ran(self):
        pwned, scripts, images = self.browser.execute_script(
            "return [window.__pwned === undefined ? null : window.__pwned,"
            " document.scripts.length, document.images.length]")
        self.assertEqual((pwned, scripts, images), (None, 1, 0))

    def test_markup_in_city_names_is_shown_as_text(self):
        self.type_entry("<")
        cities = self.one_shot_json("--city", "<")
        items = self.city_items()
        self.assertEqual(len(items), len(cities))
        for item, city in zip(items, cities):
            self.assertIn(city["name"], item)
            self.assertIn(city["area_entry"], item)
        self.assertIn('<script>window.__pwned = 1</script> & "Co", NJ', items[0])
        self.assert_nothing_ran()

    def test_a_number_answered_with_a_hostile_city(self):
        self.type_entry("201-200-0000")
        text = self.answer_text()
        self.assertIn('<script>window.__pwned = 1</script> & "Co", NJ', text)
        self.assertIn('201 New Jersey <b>&amp;</b> "quoted"', text)
        self.type_entry("201 300 0000")
        self.assertIn('<img src=x onerror="window.__pwned=2"> Heights', self.answer_text())
        self.type_entry("caf")
        self.assertIn("Café \\ back\\slash", self.city_items()[0])
        self.assert_nothing_ran()


if __name__ == "__main__":
    unittest.main()
