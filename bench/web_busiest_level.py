#!/usr/bin/python3
"""Measures the browser build in headless Chromium (SwiftShader, its software WebGL 2) beside the desktop
window (Mesa's llvmpipe under a virtual display): the page's load time to its first drawn frame, the size
of what it downloads, and the frame time of the busiest swipe level at the same canvas size.

usage: bench/web_busiest_level.py   (after ./run test or ./run web, and a release build)
Frames are drawn as fast as the renderer can (no vsync, no frame-rate cap), 240 of them after a settling
second; the figures are means and 95th percentiles in milliseconds."""
import base64
import gzip
import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser_test as bt  # noqa: E402

WIDTH, HEIGHT = 540, 960
FRAMES = 240


def busiest_on_desktop():
    """Runs the level viewer on the busiest level; returns (level index, mean ms, p95 ms)."""
    viewer = os.path.join(ROOT, "build", "release", "tools", "levelview", "levelview")
    env = {**os.environ, "LIBGL_ALWAYS_SOFTWARE": "1", "GALLIUM_DRIVER": "llvmpipe"}
    command = [viewer, "--busiest", "--bench-frames", str(FRAMES), "--screen", f"{WIDTH}x{HEIGHT}",
               "--store-dir", tempfile.mkdtemp()]
    if not os.environ.get("DISPLAY"):
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
    run = subprocess.run(command, capture_output=True, text=True, env=env, timeout=300)
    level = int(re.search(r"level index (\d+)", run.stderr).group(1))
    m = re.search(r"mean-ms ([\d.]+) p50-ms [\d.]+ p95-ms ([\d.]+)", run.stdout)
    return level, float(m.group(1)), float(m.group(2))


def stored_settings(level):
    """The settings file of a player who accepted the consent and is at `level`, made by the native game."""
    folder = tempfile.mkdtemp()
    script = os.path.join(folder, "at_level.hxs")
    with open(script, "w") as f:
        f.write(f"store IsFirstTime 1\nstore CurrentLevel {level}\nlaunch\nframes 1\n")
    game = os.path.join(ROOT, "build", "release", "hangarix")
    subprocess.run([game, "--headless", "--script", script, "--store-dir", os.path.join(folder, "store")],
                   check=True, capture_output=True)
    with open(os.path.join(folder, "store", "settings.dat"), "rb") as f:
        return f.read()


def download_size(folder):
    total = packed = 0
    for name in ("index.html", "page.js", "hangarix.js", "hangarix.wasm", "hangarix.data"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        total += len(data)
        packed += len(gzip.compress(data, 9))
        print(f"  {name:14} {len(data) / 1e6:6.2f} MB ({len(gzip.compress(data, 9)) / 1e6:.2f} MB gzipped)")
    print(f"  {'all':14} {total / 1e6:6.2f} MB ({packed / 1e6:.2f} MB gzipped)")


FRAME_TIMES = """
const done = arguments[arguments.length - 1];
const times = [];
let last = null;
function step(now) {
    if (last !== null) times.push(now - last);
    last = now;
    if (times.length < %d) requestAnimationFrame(step); else done(times);
}
requestAnimationFrame(step);
""" % FRAMES


def browser_figures(folder, settings):
    server, url = bt.serve(folder)
    profile = tempfile.mkdtemp(prefix="hangarix-bench-")
    bt.PHONE.update(width=WIDTH, height=HEIGHT, ratio=1)
    driver = bt.browser(profile, extra=["--disable-gpu-vsync", "--disable-frame-rate-limit"])
    try:
        page = bt.Page(driver)
        loads = []
        for _ in range(3):
            driver.get("about:blank")
            driver.get(url)
            page.wait("the first frame", lambda: page.js("window.hangarix && window.hangarix.firstFrameMs"), 60)
            loads.append(page.js("window.hangarix.firstFrameMs"))
        print(f"load to first drawn frame: {', '.join(f'{t:.0f}' for t in loads)} ms (served from this machine)")
        # The next page starts with the player at the busiest level.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "window.Module = {onRuntimeInitialized: function () { Module.FS.writeFile('/store/settings.dat', "
            "Uint8Array.from(atob('%s'), c => c.charCodeAt(0))); }};" % base64.b64encode(settings).decode())})
        driver.get(url)
        page.wait("the main menu", lambda: page.scene() == "MainMenu", 30)
        page.tap_on("Canvas/MainMenuPanel/SwipeMode")
        page.wait("the swipe mode", lambda: page.scene() == "GamePlay", 20)
        time.sleep(1.5)
        driver.set_script_timeout(600)
        times = sorted(driver.execute_async_script(FRAME_TIMES))
        return sum(times) / len(times), times[len(times) // 2], times[int(0.95 * len(times))]
    finally:
        driver.quit()
        server.terminate()
        server.wait()


def main():
    folder = os.path.join(ROOT, "build", "web")
    print("download:")
    download_size(folder)
    level, desk_mean, desk_p95 = busiest_on_desktop()
    web_mean, web_p50, web_p95 = browser_figures(folder, stored_settings(level))
    print(f"busiest swipe level (index {level}) at {WIDTH} x {HEIGHT}, {FRAMES} frames:")
    print(f"  desktop window, llvmpipe:          mean {desk_mean:.2f} ms, p95 {desk_p95:.2f} ms")
    print(f"  headless Chromium, SwiftShader:    mean {web_mean:.2f} ms, p50 {web_p50:.2f} ms, p95 {web_p95:.2f} ms")


if __name__ == "__main__":
    main()
