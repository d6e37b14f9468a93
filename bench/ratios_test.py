#!/usr/bin/env python3
"""Checks bench/ratios.py on a saved report: units converted per run, benchmarks named BM_... paired
through its table, Group/side/case names paired by side, and unpaired or failed runs."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ratios  # noqa: E402

REPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "bench",
                      "ratios_report.json")


class RatiosTest(unittest.TestCase):
    def setUp(self):
        self.lines = ratios.run_program(REPORT, [])

    def line_of(self, start):
        found = [line for line in self.lines if line.startswith(start)]
        self.assertEqual(len(found), 1, self.lines)
        return found[0]

    def test_pairs_named_benchmarks_across_units(self):
        # 1 ms / 0.5 ms best, 1.55 ms / 0.6 ms median; the aggregate row is not a run.
        self.assertEqual(self.line_of("BM_Query/type:"),
                         "BM_Query/type: ours best 500.000 us median 600.000 us"
                         " | libxml2-xpath 2.00x best, 2.58x median [matches=42]")

    def test_pairs_sides_of_a_group_with_the_peer_memory(self):
        self.assertEqual(self.line_of("HtmlParse/page.html:"),
                         "HtmlParse/page.html: ours best 2.000 ms median 2.000 ms"
                         " | libxml2 2.50x best, 2.50x median peak 1234567 page bytes 2000"
                         " [page_bytes=1000]")

    def test_prints_unpaired_runs_alone_and_skips_failed_ones(self):
        self.assertEqual(self.line_of("BM_SiblingWalk/400000:"),
                         "BM_SiblingWalk/400000: best 3.500 ms median 3.500 ms (no peer)")
        self.assertFalse([line for line in self.lines if "BM_Broken" in line])
        self.assertEqual(len(self.lines), 3, self.lines)


if __name__ == "__main__":
    unittest.main()
