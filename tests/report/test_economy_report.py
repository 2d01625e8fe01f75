"""The economy report on a tiny CSV: every plot is a PNG inside the page, the sections a designer
reads are there with the run's figures, and a CSV the simulator did not write stops the report
with a message naming the file and the line, leaving no page behind."""

import base64
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPORT = os.path.join(HERE, "..", "..", "tools", "report", "economy_report.py")
TINY = os.path.join(HERE, "tiny.csv")
PYTHON = "/usr/bin/python3"  # the one with Debian's cairo


def run(*args):
    return subprocess.run([PYTHON, REPORT, *args], capture_output=True, text=True)


class ReportOfATinyRun(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.dir.name, "report.html")
        self.plot = os.path.join(self.dir.name, "main.png")
        done = run("--plot", self.plot, self.out, f"merger={TINY}", f"daily={TINY}")
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(self.out) as f:
            self.page = f.read()

    def tearDown(self):
        self.dir.cleanup()

    def test_every_plot_is_an_embedded_png(self):
        images = re.findall(r'<img src="data:image/png;base64,([^"]+)">', self.page)
        # Coins per second, highest cat, diamonds by source, diamonds held.
        self.assertEqual(len(images), 4)
        for data in images:
            self.assertTrue(base64.b64decode(data).startswith(b"\x89PNG\r\n\x1a\n"))
        with open(self.plot, "rb") as f:
            self.assertEqual(base64.b64encode(f.read()).decode(), images[0])

    def test_the_sections_hold_the_runs_figures(self):
        for heading in ("Time to reach each cat", "At the end", "Diamonds by source"):
            self.assertIn(f"<h2>{heading}</h2>", self.page)
        self.assertIn("<th>merger</th><th>daily</th>", self.page)
        # Cat 2 was first reached at minute 3; the totals are the last row's.
        self.assertIn("<tr><td>cat 2</td><td>3 min</td><td>3 min</td></tr>", self.page)
        self.assertIn("<td>95.75</td><td>35</td><td>2</td><td>1</td><td>2</td><td>3</td>", self.page)
        self.assertIn("<tr><td>daily tasks</td><td>20</td><td>20</td></tr>", self.page)
        self.assertIn("<tr><td>minigames</td><td>10</td><td>10</td></tr>", self.page)


BAD = [
    ("missing_column", lambda h, rows: (h.replace(",diamonds_minigames", ""), rows),
     "line 1: the header lacks the column(s) diamonds_minigames"),
    ("not_a_number", lambda h, rows: (h, rows[:2] + [rows[2].replace("12.5", "lots")] + rows[3:]),
     "line 3: coins is not a number: 'lots'"),
    ("short_row", lambda h, rows: (h, rows[:3] + [rows[3].rsplit(",", 1)[0]] + rows[4:]),
     "line 4: 17 values where the header has 18"),
    ("no_rows", lambda h, rows: (h, [""]), "has a header but no rows"),
    ("empty", lambda h, rows: ("", []), "is empty"),
]


class MalformedCsv(unittest.TestCase):
    def test_each_is_refused_with_the_file_and_the_line(self):
        with open(TINY) as f:
            header, *rows = f.read().split("\n")
        rows = [""] + rows  # so that rows[n] is line n + 1 of the file
        for name, damage, message in BAD:
            with self.subTest(name), tempfile.TemporaryDirectory() as d:
                h, r = damage(header, rows)
                path = os.path.join(d, name + ".csv")
                with open(path, "w") as f:
                    f.write("\n".join([h] + [x for x in r if x]) + "\n" if h else "")
                out = os.path.join(d, "report.html")
                done = run(out, f"good={TINY}", f"bad={path}")
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn(f"economy_report: {path}", done.stderr)
                self.assertIn(message, done.stderr)
                self.assertFalse(os.path.exists(out), "no page for a bad run")

    def test_a_missing_file_is_named(self):
        done = run(os.devnull, "idle=/nonexistent/idle.csv")
        self.assertEqual(done.returncode, 1)
        self.assertIn("/nonexistent/idle.csv: cannot be read", done.stderr)


if __name__ == "__main__":
    unittest.main()
