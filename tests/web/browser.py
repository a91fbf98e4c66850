"""Headless Chromium driven by chromium-driver, for the page's tests and its
benchmark: a fresh profile each time, nothing fetched in the background,
the console and every network event recorded."""

import json
import os
import shutil
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class Browser:
    """One Chromium window of the given width; close() removes its profile."""

    def __init__(self, width, height=900, downloads=None):
        self.profile = tempfile.mkdtemp(prefix="velnor-chromium-")
        self.kept_requests, self.kept_console = [], []
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for flag in ("--headless", "--disable-gpu", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run",
                     "--disable-default-apps", "--disable-extensions", "--hide-scrollbars",
                     f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                     "--force-device-scale-factor=1"):
            options.add_argument(flag)
        if os.geteuid() == 0:  # Chromium's sandbox refuses to run as root
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        if downloads:
            options.add_experimental_option("prefs", {
                "download.default_directory": downloads, "download.prompt_for_download": False})
        service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_window_size(width, height)
        if downloads:
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": downloads})

    def new_tab(self):
        """A new tab in place of the current one: a history of its own, and
        no emulation left from before."""
        old = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        new = self.driver.current_window_handle
        self.driver.switch_to.window(old)
        self.driver.close()
        self.driver.switch_to.window(new)

    def emulate(self, media="", dark=False):
        """The media (print, or screen when "") and the colour scheme the
        page sees."""
        features = [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": media, "features": features})
        time.sleep(0.2)

    def start(self, url):
        """Loads the page afresh (not a move within it) and waits until its
        sweep is drawn and its figures written.  What the page before it
        requested and logged is kept in kept_requests and kept_console."""
        self.kept_requests += self.requests()
        self.kept_console += self.console()
        self.driver.get("about:blank")
        self.open(url)
        end = time.time() + 20
        # The sweep drawn, and the figures' last pieces written (the rows
        # explained a group a frame, the marker a plot a frame).
        while time.time() < end and not self.driver.execute_script(
                "return document.getElementById('sweep').dataset.shown !== undefined &&"
                "document.getElementById('readable').dataset.pending === undefined &&"
                "document.getElementById('plots-heading').dataset.pending === undefined"):
            time.sleep(0.02)

    def open(self, url):
        """Navigates to url and waits for velnor.ready; the requests and the
        console are recorded from here on."""
        self.requests()
        self.console()
        self.driver.get(url)
        self.driver.set_script_timeout(30)
        self.driver.execute_async_script(
            "const done = arguments[0]; velnor.ready.then(() => done(true), (e) => done(String(e)));")

    def console(self):
        """What reached the console since the last call."""
        return self.driver.get_log("browser")

    def requests(self):
        """The URLs of every request the page started since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
