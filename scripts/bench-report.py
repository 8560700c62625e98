#!/usr/bin/env python3
"""Runs every benchmark and prints each figure beside its floor, measured in the
same run: a plain copy of the same bytes, or an empty pass over the cave.

Usage: scripts/bench-report.py BUILD_DIR   (prints a Markdown table)"""
import json
import os
import platform
import subprocess
import sys

# Which measurement each benchmark is divided by.
FLOORS = [
    ("BM_DrawPlayFrame", "BM_MemcpyFrame1280x1024", "memcpy of the 1280 x 1024 frame"),
    ("BM_WorldTick", "BM_EmptyCavePass", "empty scan of the 1280 cells"),
    ("BM_CreatureAndWallPass", "BM_EmptyCavePass", "empty scan of the 1280 cells"),
    ("BM_PresentFrame", "BM_CopyConvertedFrame", "copy of the 32-bit frame"),
    ("BM_ConvertAndUploadFrame", "BM_CopyConvertedFrame", "copy of the 32-bit frame"),
    ("BM_ConvertFrame", "BM_CopyConvertedFrame", "copy of the 32-bit frame"),
    ("BM_WriteSettingsLoneReturns", "BM_CopyLoneReturnsFile", "safe copy of the same file"),
    ("BM_WriteSettingsManySections", "BM_CopyManySectionsFile", "safe copy of the same file"),
]


def run(binary, env=None):
    out = subprocess.run([binary, "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True, env=env).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            medians[b["run_name"]] = b["real_time"] * scale
    return medians


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    times = run(os.path.join(build, "bench", "grottix_bench"))
    times.update(run(os.path.join(build, "bench", "grottix_bench_sdl"), env))
    cpu = ""
    try:
        with open("/proc/cpuinfo") as f:
            cpu = next(line.split(":", 1)[1].strip() for line in f if line.startswith("model name"))
    except (OSError, StopIteration):
        cpu = platform.processor()
    print(f"Machine: {cpu}, {os.cpu_count()} cores, {platform.system()} {platform.release()}\n")
    print("| Benchmark | Median | Floor | Floor median | Ratio |")
    print("|---|---|---|---|---|")
    for name in sorted(times):
        for prefix, floor, floor_text in FLOORS:
            if name.startswith(prefix) and floor in times:
                ratio = times[name] / times[floor]
                print(f"| {name} | {times[name] / 1000:.2f} µs | {floor_text} | "
                      f"{times[floor] / 1000:.2f} µs | {ratio:.2f} × |")
                break


if __name__ == "__main__":
    main()
