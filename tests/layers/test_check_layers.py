#!/usr/bin/env python3
"""The include-layer checker against small trees written for each case."""

import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(sys.argv.pop(1) if len(sys.argv) > 1 else "tools/scripts/check_layers.py")
# The checker is a script, not a package: import it from its own folder.
sys.path.insert(0, str(SCRIPT.resolve().parent))
import check_layers  # noqa: E402


class CheckLayers(unittest.TestCase):
    def tree(self, files, allow=None):
        """Writes the files into a fresh folder and runs the check; returns the problems."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = Path(folder.name)
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        allow_path = None
        if allow is not None:
            allow_path = root / "allow.txt"
            allow_path.write_text(allow, encoding="utf-8")
        return check_layers.check(root, allow_path)

    def test_includes_from_own_and_lower_layers_and_peers_pass(self):
        problems = self.tree({
            "base/a.h": '#include "base/b.h"\n#include <QString>\n',
            "search/ui/view.cpp": '#include "search/searchtext.h"\n#include "catalogue/catalogue.h"\n',
            "output/links.cpp": '#include "services/spareparts.h"\n#include "partslist/x.h"\n',
            "cli/main.cpp": '#include "app/session.h"\n#include "integration/tool.h"\n',
            "tests/t.cpp": '#include "cli/runner.h"\n',
        })
        self.assertEqual(problems, [])

    def test_every_climbing_include_is_reported_with_its_line(self):
        cases = [
            ("base/settings.cpp", '#include "catalogue/catalogue.h"\n', 1),
            ("search/searchengine.h", '#pragma once\n\n#include "services/orderid.h"\n', 3),
            ("output/ui/deliverydatecontroller.cpp", '  #  include "app/session.h"\n', 1),
            ("services/x.cpp", '#include "integration/y.h"\n', 1),
            ("app/session.cpp", '#include "cli/runner.h"\n', 1),
        ]
        for name, text, line in cases:
            with self.subTest(name):
                problems = self.tree({name: text})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{name}:{line}: includes "), problems[0])

    def test_allowed_includes_pass_and_stale_entries_fail(self):
        files = {"partslist/ui/w.cpp": '#include "app/session.h"\n'}
        self.assertEqual(len(self.tree(files)), 1)
        self.assertEqual(self.tree(files, "# comment\npartslist/ui/w.cpp -> app/session.h\n"), [])
        stale = self.tree(files, "partslist/ui/w.cpp -> app/session.h\nsearch/a.cpp -> services/b.h\n")
        self.assertEqual(len(stale), 1)
        self.assertIn("search/a.cpp -> services/b.h", stale[0])

    def test_malformed_allow_list_is_an_error(self):
        with self.assertRaises(ValueError):
            self.tree({"base/a.h": ""}, "partslist/ui/w.cpp app/session.h\n")

    def test_command_line_exit_codes(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "search").mkdir()
            (root / "search" / "a.cpp").write_text('#include "search/b.h"\n', encoding="utf-8")
            self.assertEqual(check_layers.main(["--root", folder]), 0)
            (root / "search" / "a.cpp").write_text('#include "output/b.h"\n', encoding="utf-8")
            self.assertEqual(check_layers.main(["--root", folder]), 1)


if __name__ == "__main__":
    unittest.main()
