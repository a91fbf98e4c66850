"""What the page's tests share: one headless Chromium for the whole run,
and for each test the page loaded afresh in it, from disk or from a web
server, so that any test runs alone.  After each test, no request has left
the page's own file and nothing reached the console.  CTest names in the
environment the page (VELNOR_PAGE) and the native programs it is held
against (VELNOR, VELNOR_TABLE); the screenshots go to VELNOR_SHOTS (by
default the page's folder)."""

import functools
import http.server
import os
import sys
import threading

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402


def setting(name, what):
    """A path the environment must name, and that must be there."""
    value = os.environ.get(name, "")
    if not value or not os.path.exists(value):
        raise pytest.UsageError(f"{name} must name {what}{f', not {value}' if value else ''}")
    return os.path.abspath(value)


def pytest_configure(config):
    config.velnor = {
        "page": setting("VELNOR_PAGE", "velnor.html, as the emscripten build makes it"),
        "velnor": setting("VELNOR", "the native velnor (a native build's, such as build/velnor)"),
        "velnor_table": setting("VELNOR_TABLE", "the native velnor-table (such as build/velnor-table)"),
    }
    shots = os.environ.get("VELNOR_SHOTS") or os.path.dirname(config.velnor["page"])
    os.makedirs(shots, exist_ok=True)
    config.velnor["shots"] = os.path.abspath(shots)


@pytest.fixture(scope="session")
def settings(pytestconfig):
    """The page, the native programs and the screenshots' folder."""
    return pytestconfig.velnor


@pytest.fixture(scope="session")
def downloads(tmp_path_factory):
    return str(tmp_path_factory.mktemp("downloads"))


@pytest.fixture(scope="session")
def browser(downloads):
    """One Chromium for the whole run, saving its downloads to downloads."""
    b = Browser(1280, 900, downloads)
    yield b
    b.close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@pytest.fixture(scope="session")
def server(settings):
    """A web server on the page's folder; its address."""
    handler = functools.partial(QuietHandler, directory=os.path.dirname(settings["page"]))
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    yield f"http://127.0.0.1:{httpd.server_address[1]}/{os.path.basename(settings['page'])}"
    httpd.shutdown()


def opened(b, url, downloads, shots):
    """The browser as a test finds it: a new tab (no history, no media
    emulated: a light screen), 1280 by 900, no downloads, the page at url
    just loaded."""
    for name in os.listdir(downloads):
        os.remove(os.path.join(downloads, name))
    b.new_tab()
    b.driver.set_window_size(1280, 900)
    b.url, b.shots = url, shots
    b.start(url)
    b.kept_requests, b.kept_console = [], []
    return b


def assert_clean(b):
    """No request beyond the page itself, and nothing on the console."""
    requests = b.kept_requests + b.requests()
    assert all(u.split("#")[0] == b.url for u in requests), requests
    # The tests' own reading of the canvas pixels draws a hint from Chromium.
    console = [m for m in b.kept_console + b.console() if "willReadFrequently" not in m["message"]]
    assert console == []


@pytest.fixture
def page(browser, settings, downloads):
    """The page opened from disk."""
    yield opened(browser, "file://" + settings["page"], downloads, settings["shots"])
    assert_clean(browser)


@pytest.fixture
def served(browser, server, settings, downloads):
    """The page opened from a web server."""
    yield opened(browser, server, downloads, settings["shots"])
    assert_clean(browser)
