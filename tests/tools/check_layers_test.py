#!/usr/bin/env python3
"""The layer check on small trees: each case plants one include and expects the check's verdict."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-layers"

# Headers every tree holds, so that relative includes resolve to real files.
HEADERS = ["compose/wallpaper_layout.h", "shell/changer_app.h", "shell/win32/main_window.h",
           "saver/slide_show.h", "resources/main_window_ids.h"]


def run(*args):
    return subprocess.run([sys.executable, str(CHECKER), *args], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_an_include_is_judged_where_it_resolves(self):
        cases = [
            ("compose/a.cpp", "../shell/changer_app.h", "compose sits below shell"),
            ("compose/a.cpp", "shell/changer_app.h", "compose sits below shell"),
            ("compose/a.cpp", "./../compose/../shell/changer_app.h", "compose sits below shell"),
            ("shell/a.cpp", "win32/main_window.h", "a portable file includes a Windows header"),
            ("shell/win32/a.cpp", "../../saver/slide_show.h", "shell and saver are separate programs"),
            ("shell/a.cpp", "../resources/main_window_ids.h", "a portable file includes the resource ids"),
            ("compose/a.cpp", "wallpaper_layout.h", None),
            ("shell/a.cpp", "../compose/wallpaper_layout.h", None),
            ("shell/win32/a.cpp", "main_window.h", None),
            ("shell/win32/a.cpp", "../changer_app.h", None),
            ("compose/a.cpp", "jpeglib.h", None),
        ]
        for source, target, why in cases:
            with self.subTest(source=source, include=target), tempfile.TemporaryDirectory() as top:
                src = pathlib.Path(top) / "src"
                for header in HEADERS + [source]:
                    (src / header).parent.mkdir(parents=True, exist_ok=True)
                    (src / header).write_text("#pragma once\n")
                (src / source).write_text(f'#include <vector>\n#include "{target}"\n')
                result = run(str(src))
                if why is None:
                    self.assertEqual((result.returncode, result.stdout), (0, ""))
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stdout, f'src/{source}:2: #include "{target}": {why}\n')
                    self.assertIn("run up the layers", result.stderr)

    def test_the_build_takes_the_order_from_the_check(self):
        self.assertEqual(run("--layers").stdout,
                         "base;platform;settings;picture;compose;candidates;music;scheduling\n")
        self.assertEqual(run("--programs").stdout, "shell;saver\n")


if __name__ == "__main__":
    unittest.main()
