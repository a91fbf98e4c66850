"""Headless Chromium driven by chromium-driver, for the page's tests and its
benchmark: a fresh profile each time, nothing fetched in the background,
the console and every network event recorded."""

import base64
import json
import os
import queue
import shutil
import socket
import struct
import tempfile
import threading
import time
import urllib.parse
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class Browser:
    """One Chromium window of the given width; close() removes its profile."""

    def __init__(self, width, height=900, downloads=None, scrollbars=False):
        """scrollbars: drawn as a desktop browser draws them, taking room
        from the page, rather than hidden."""
        self.profile = tempfile.mkdtemp(prefix="velnor-chromium-")
        self.kept_requests, self.kept_console = [], []
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for flag in ("--headless", "--disable-gpu", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run",
                     "--disable-default-apps", "--disable-extensions",
                     f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                     "--force-device-scale-factor=1"):
            options.add_argument(flag)
        if not scrollbars:
            options.add_argument("--hide-scrollbars")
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

    def trace(self, categories, action):
        """The trace events of the current tab while action runs, through
        a DevTools connection of the test's own (chromedriver passes on no
        event): Chromium's own timing, which sees what the page's
        performance entries do not, the collection of its garbage."""
        tab = DevTools(self.driver)
        try:
            tab.call("Tracing.start", {"traceConfig": {"includedCategories": categories}, "transferMode": "ReportEvents"})
            action()
            tab.call("Tracing.end")
            events = []
            while True:
                message = tab.event()
                if message["method"] == "Tracing.dataCollected":
                    events += message["params"]["value"]
                elif message["method"] == "Tracing.tracingComplete":
                    return events
        finally:
            tab.close()

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


class DevTools:
    """A WebSocket of its own to the DevTools of the driver's current tab:
    calls, and the events that come back, read by a thread of its own so
    that none is held up while the test drives the page."""

    def __init__(self, driver):
        address = driver.capabilities["goog:chromeOptions"]["debuggerAddress"]
        with urllib.request.urlopen(f"http://{address}/json") as r:
            targets = json.load(r)
        handle = driver.current_window_handle
        url = next(t["webSocketDebuggerUrl"] for t in targets if t["type"] == "page" and t["id"] == handle)
        parts = urllib.parse.urlparse(url)
        self.sock = socket.create_connection((parts.hostname, parts.port))
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall(f"GET {parts.path} HTTP/1.1\r\nHost: {parts.netloc}\r\nUpgrade: websocket\r\n"
                          f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n"
                          .encode())
        reply = b""
        while b"\r\n\r\n" not in reply:
            reply += self.sock.recv(1)
        if b" 101 " not in reply.split(b"\r\n")[0]:
            raise RuntimeError(f"DevTools refused the connection: {reply[:80]!r}")
        self.next_id = 0
        self.replies, self.events = {}, queue.Queue()
        self.arrived = threading.Condition()
        threading.Thread(target=self.read, daemon=True).start()

    def exactly(self, n):
        data = b""
        while len(data) < n:
            more = self.sock.recv(n - len(data))
            if not more:
                raise EOFError("DevTools closed the connection")
            data += more
        return data

    def frame(self):
        """A message: its frames' payloads joined (server frames are not masked)."""
        payload = b""
        while True:
            head, size = self.exactly(2)
            size &= 0x7F
            if size == 126:
                size = struct.unpack(">H", self.exactly(2))[0]
            elif size == 127:
                size = struct.unpack(">Q", self.exactly(8))[0]
            payload += self.exactly(size)
            if head & 0x80:
                return head & 0x0F, payload

    def read(self):
        try:
            while True:
                opcode, payload = self.frame()
                if opcode == 8:
                    return
                if opcode != 1:
                    continue
                message = json.loads(payload)
                if "id" in message:
                    with self.arrived:
                        self.replies[message["id"]] = message
                        self.arrived.notify_all()
                else:
                    self.events.put(message)
        except (EOFError, OSError):
            return

    def call(self, method, params=None):
        self.next_id += 1
        sent = self.next_id
        data = json.dumps({"id": sent, "method": method, "params": params or {}}).encode()
        mask = os.urandom(4)
        size = len(data)
        head = bytes([0x81]) + (bytes([0x80 | size]) if size < 126 else
                                 bytes([0x80 | 126]) + struct.pack(">H", size) if size < 65536 else
                                 bytes([0x80 | 127]) + struct.pack(">Q", size))
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))
        with self.arrived:
            if not self.arrived.wait_for(lambda: sent in self.replies, 60):
                raise TimeoutError(f"DevTools did not answer {method}")
            reply = self.replies.pop(sent)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def event(self, seconds=60):
        return self.events.get(timeout=seconds)

    def close(self):
        self.sock.close()
