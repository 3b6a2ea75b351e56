#!/usr/bin/python3
"""The browser build played in headless Chromium: the page loads and draws, the game reaches the main
menu, the canvas is portrait and shows a real picture, a player's touches accept the consent, open the
swipe mode and swipe a plane of level 1 off the lot (the other one goes with a mouse drag), the progress
is still there after a reload, and a browser without WebGL 2 gets a message.

usage: browser_test.py WEB_DIR [--screenshots DIR]
Needs Debian's chromium, chromium-driver and python3-selenium. Exit status 0 when every check holds."""
import argparse
import collections
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# A phone in portrait: CSS pixels and device pixel ratio.
PHONE = {"width": 360, "height": 720, "ratio": 2}


def decode_png(data):
    """RGBA or RGB pixels of an 8-bit, non-interlaced PNG (what Chromium's screenshots are)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, packed, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and colour in (2, 6), "unexpected PNG kind"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            packed += body
        elif kind == b"IEND":
            break
    raw, stride = zlib.decompress(packed), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        filt, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def colour_counts(width, height, channels, rows):
    counts = collections.Counter()
    for row in rows:
        for x in range(0, width * channels, channels):
            counts[row[x:x + 3]] += 1
    return counts


class Page:
    def __init__(self, driver):
        self.driver = driver

    def js(self, expression, *args):
        return self.driver.execute_script("return " + expression, *args)

    def wait(self, what, condition, seconds, failure_ends=True):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            failed = self.js("window.hangarix && window.hangarix.failed")
            if failed and failure_ends:
                raise AssertionError(f"the page reports a failure while waiting for {what}: {failed}")
            value = condition()
            if value:
                return value
            time.sleep(0.1)
        raise AssertionError(f"timed out after {seconds} s waiting for {what} (scene {self.scene()!r})")

    def scene(self):
        return self.js("window.hangarix && window.hangarix.scene")

    def point(self, path):
        return self.js("window.hangarix.pointOf(arguments[0])", path)

    def stored(self, key, fallback=-999):
        return self.js("window.hangarix.stored(arguments[0], arguments[1])", key, fallback)

    def canvas_origin(self):
        r = self.js("document.getElementById('canvas').getBoundingClientRect()")
        return r["left"], r["top"]

    def touch(self, kind, x, y):
        ox, oy = self.canvas_origin()
        points = [] if kind == "touchEnd" else [{"x": ox + x, "y": oy + y, "id": 1}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap_on(self, path, seconds=15):
        p = self.wait(f"{path} to show", lambda: self.point(path), seconds)
        self.touch("touchStart", p["x"], p["y"])
        time.sleep(0.1)
        self.touch("touchEnd", p["x"], p["y"])
        print(f"  tapped {path} at ({p['x']:.0f}, {p['y']:.0f})")

    def swipe_on(self, path, dx, dy):
        """Like the runner's swipe-on: the slide ends on the object's screen point."""
        p = self.wait(f"{path} to show", lambda: self.point(path), 15)
        self.touch("touchStart", p["x"] - dx, p["y"] - dy)
        time.sleep(0.05)
        self.touch("touchMove", p["x"], p["y"])
        time.sleep(0.05)
        self.touch("touchEnd", p["x"], p["y"])
        print(f"  swiped {path} by ({dx}, {dy}) CSS pixels")

    def mouse_drag_on(self, path, dx, dy):
        """A left-button drag ending on the object: the mouse plays as a finger off the interface."""
        p = self.wait(f"{path} to show", lambda: self.point(path), 15)
        ox, oy = self.canvas_origin()
        for kind, x, y in (("mouseMoved", p["x"] - dx, p["y"] - dy), ("mousePressed", p["x"] - dx, p["y"] - dy),
                           ("mouseMoved", p["x"], p["y"]), ("mouseReleased", p["x"], p["y"])):
            event = {"type": kind, "x": ox + x, "y": oy + y, "button": "left" if kind != "mouseMoved" else "none"}
            if kind in ("mousePressed", "mouseReleased"):
                event["clickCount"] = 1
            if kind == "mouseMoved" and x == p["x"]:
                event.update(button="left", buttons=1)
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", event)
            time.sleep(0.05)
        print(f"  dragged {path} by ({dx}, {dy}) CSS pixels with the mouse")

    def screenshot(self, file):
        r = self.js("document.getElementById('canvas').getBoundingClientRect()")
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "clip": {"x": r["left"], "y": r["top"], "width": r["width"],
                                      "height": r["height"], "scale": 1}})
        import base64
        data = base64.b64decode(shot["data"])
        with open(file, "wb") as out:
            out.write(data)
        return data


def serve(folder):
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web", "serve.py"), folder],
                              stdout=subprocess.PIPE, text=True, env={**os.environ, "HX_WEB_QUIET": "1"})
    line = server.stdout.readline()
    m = re.search(r"http://[^ ]+/", line)
    if not m:
        server.kill()
        raise AssertionError(f"the server did not start: {line!r}")
    return server, m.group(0)


def browser(profile, extra=()):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for a in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
              "--disable-dev-shm-usage", "--no-proxy-server", "--no-first-run", "--mute-audio",
              f"--user-data-dir={profile}", f"--window-size={PHONE['width']},{PHONE['height']}", *extra):
        options.add_argument(a)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": PHONE["width"], "height": PHONE["height"], "deviceScaleFactor": PHONE["ratio"], "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return driver


def run(folder, shots):
    server, url = serve(folder)
    profile = tempfile.mkdtemp(prefix="hangarix-browser-")
    driver = None
    try:
        driver = browser(profile)
        page = Page(driver)
        start = time.monotonic()
        driver.get(url)
        page.wait("the first drawn frame", lambda: page.js("window.hangarix && window.hangarix.firstFrameMs"), 90)
        print(f"first frame drawn {page.js('window.hangarix.firstFrameMs'):.0f} ms after the page started "
              f"({time.monotonic() - start:.1f} s with the browser's start)")

        page.tap_on("Canvas/Consent/Dialog/Box/Accept")
        page.wait("the main menu", lambda: page.scene() == "MainMenu", 15)
        page.tap_on("Canvas/DailyReward/Box/Close")
        page.wait("the daily reward to close", lambda: not page.point("Canvas/DailyReward/Box/Close"), 10)
        time.sleep(1.0)
        width, height, channels, rows = decode_png(page.screenshot(os.path.join(shots, "web_main_menu.png")))
        counts = colour_counts(width, height, channels, rows)
        top = counts.most_common(1)[0][1] / (width * height)
        print(f"main menu canvas {width} x {height}: {len(counts)} colours, the commonest on {top:.0%}")
        assert height > width, f"the canvas is not portrait ({width} x {height})"
        assert width >= PHONE["width"] * PHONE["ratio"] * 0.95, f"the canvas ignores the pixel ratio ({width} wide)"
        assert len(counts) >= 64, f"only {len(counts)} colours on the canvas: is it drawn?"
        assert top <= 0.9, f"one colour covers {top:.0%} of the canvas"

        page.tap_on("Canvas/MainMenuPanel/SwipeMode")
        # A first-time player's first play brings the house interstitial; it closes after its countdown.
        page.tap_on("HouseAdvert/Close", 15)
        page.wait("the swipe mode", lambda: page.scene() == "GamePlay", 20)
        page.wait("the level's first plane", lambda: page.point("Level1/Lot/Car0"), 10)
        time.sleep(0.5)
        page.screenshot(os.path.join(shots, "web_level1.png"))
        before = page.stored("totalCarsDestroyed", 0)
        page.swipe_on("Level1/Lot/Car0", 0, -40)
        page.wait("a move to be counted", lambda: page.stored("totalMoves", 0) == -1, 5)
        page.mouse_drag_on("Level1/Lot/Car1", 0, -40)
        page.wait("the mouse's move to be counted", lambda: page.stored("totalMoves", 0) == -2, 5)
        page.wait("the plane to leave the lot and reach the finish",
                  lambda: page.stored("totalCarsDestroyed", 0) >= before + 1, 20)
        print("a plane left the lot and reached the finish")
        # Both planes out: the level is won and its first-win coins paid.
        page.wait("the level's coins", lambda: page.stored("newLevelReward", 0) > 0, 20)
        time.sleep(0.5)
        progress = {k: page.stored(k) for k in ("IsFirstTime", "newLevelReward", "totalCarsDestroyed")}
        page.wait("the progress to be in the browser's storage", lambda: page.js("window.hangarix.settled()"), 15)

        driver.refresh()
        page.wait("the first frame after the reload", lambda: page.js("window.hangarix && window.hangarix.firstFrameMs"), 60)
        page.wait("the game after the reload", lambda: page.scene(), 10)
        kept = {k: page.stored(k) for k in progress}
        print(f"stored before the reload: {progress}; after it: {kept}")
        assert progress["IsFirstTime"] == 1 and progress["newLevelReward"] > 0, progress
        assert kept == progress, f"progress lost in the reload: {kept}, not {progress}"
        time.sleep(0.5)
        assert not page.point("Canvas/Consent/Dialog/Box/Accept"), "the consent asks again after the reload"
        driver.quit()

        # A browser without WebGL 2 gets a message, not a blank page.
        driver = browser(profile, extra=["--disable-3d-apis"])
        driver.get(url)
        page = Page(driver)
        message = page.wait("the message for a browser without WebGL 2",
                            lambda: page.js("window.hangarix && window.hangarix.failed"), 10, failure_ends=False)
        assert "WebGL 2" in message and page.js("document.getElementById('overlay').offsetHeight > 0"), message
        print(f"without WebGL 2 the page says: {message}")
        print("browser test passed")
        return 0
    except Exception:
        if driver:
            for entry in driver.get_log("browser")[-40:]:
                print("  console:", entry.get("message"), file=sys.stderr)
        raise
    finally:
        if driver:
            driver.quit()
        server.terminate()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web_dir")
    parser.add_argument("--screenshots", default=None, help="where the canvas screenshots go")
    args = parser.parse_args()
    shots = args.screenshots or os.path.join(os.path.abspath(args.web_dir), "..", "web-test")
    os.makedirs(shots, exist_ok=True)
    return run(os.path.abspath(args.web_dir), shots)


if __name__ == "__main__":
    sys.exit(main())
