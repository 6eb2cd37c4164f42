#!/usr/bin/env python3
"""Whole-process start-up and memory of the app in a real window, side by side
with the bare SDL2 floor (signquiz_floor): medians of N pairs, run alternately.

Run under a display, e.g.  xvfb-run -s '-screen 0 1280x1024x24' python3 bench/real_window.py build
The app's pictures are the build's own.
Each launch gets a fresh data folder; the probe (libpresent_probe.so, preloaded)
notes the time since the launch, the peak resident memory and a hash of the
pixels of each frame presented. The app runs for a second, well before the
splash changes its picture: the frame it shows last is the splash as it looks
once everything is there, and the first frame with the same pixels is the
first that shows the splash. The floor presents once."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
assets = os.path.join(build, "assets")
probe = os.path.join(build, "bench", "libpresent_probe.so")
app = [os.path.join(build, "app", "signquiz")]
floor = [os.path.join(build, "bench", "signquiz_floor")]
visit = [os.path.join(build, "bench", "signquiz_visit_all")]


def launch(command, **until):
    """The frames presented: (ms since the launch, peak KiB, pixel hash) each."""
    with tempfile.TemporaryDirectory() as data:
        out = os.path.join(data, "probe.txt")
        env = dict(os.environ, LD_PRELOAD=probe, PROBE_OUT=out, **{k: str(v) for k, v in until.items()})
        env.pop("SDL_AUDIODRIVER", None)
        env["PROBE_T0_NS"] = str(time.clock_gettime_ns(time.CLOCK_MONOTONIC))
        args = command + (["--data-dir", data, "--assets", assets] if command is app else [])
        subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        with open(out) as f:
            return [(float(ms), float(kib), h) for ms, kib, h in (line.split() for line in f)]


def visit_all():
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ)
        env.pop("SDL_AUDIODRIVER", None)
        text = subprocess.run(visit + ["--data-dir", data, "--assets", assets], env=env, capture_output=True,
                              text=True, timeout=600).stdout
        return {k: float(v) for k, v in (line.split() for line in text.splitlines())}


first, splash, before, app_peak, floor_ms, floor_peak = [], [], [], [], [], []
for _ in range(pairs):
    frames = launch(app, PROBE_UNTIL_MS=1000)
    shown = next(i for i, f in enumerate(frames) if f[2] == frames[-1][2])
    first.append(frames[0][0])
    splash.append(frames[shown][0])
    before.append(shown)
    app_peak.append(frames[shown][1] / 1024)
    f = launch(floor, PROBE_PRESENTS=1)
    floor_ms.append(f[0][0])
    floor_peak.append(f[0][1] / 1024)
visits = [visit_all() for _ in range(pairs)]

m = statistics.median
print(f"{pairs} pairs, medians")
print(f"first frame showing the splash  app {m(splash):7.1f} ms   floor's first frame {m(floor_ms):7.1f} ms   "
      f"ratio {m(splash) / m(floor_ms):.2f}")
print(f"first frame presented           app {m(first):7.1f} ms   frames presented before the splash: "
      f"{m(before):.0f} (most {max(before)})")
print(f"peak RSS at the splash frame    app {m(app_peak):7.1f} MiB  floor {m(floor_peak):7.1f} MiB  "
      f"ratio {m(app_peak) / m(floor_peak):.2f}")
peak = m([v["peak_MiB"] for v in visits])
print(f"peak RSS every screen           app {peak:7.1f} MiB  floor {m(floor_peak):7.1f} MiB  ratio {peak / m(floor_peak):.2f}"
      f"   (after {m([v['after_MiB'] for v in visits]):.1f} MiB)")
