#!/usr/bin/env python3
"""The layer check on small trees: each way an include can cross a layer is
found, and what keeps to the layers passes."""
import importlib.util
import pathlib
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "cmake" / "check_includes.py"
spec = importlib.util.spec_from_file_location("check_includes", CHECKER)
check_includes = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_includes)

RULES = """\
platform/text:
platform/files: platform/text
model: platform/text platform/files
excel: model platform/text
tasks: excel model
"""

HEADERS = ["platform/text/A1.h", "platform/files/ReadFile.h", "model/Records.h", "excel/Excel_Class.h",
           "tasks/TaskResult.h"]


def tree(files, rules=RULES):
    """A temporary tree with the rules, the layers' headers and `files`."""
    folder = tempfile.TemporaryDirectory()
    root = pathlib.Path(folder.name)
    for path, text in [("cmake/IncludeRules.txt", rules)] + [(h, "#pragma once\n") for h in HEADERS] + files:
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text(text, encoding="utf-8")
    return folder


class Crossings(unittest.TestCase):
    # (what, file, its text, the fault expected or None)
    CASES = [
        ("quoted, a layer above", "model/A.cpp", '#include "excel/Excel_Class.h"\n', "of excel"),
        ("angled, a layer above", "model/A.cpp", "#include <tasks/TaskResult.h>\n", "of tasks"),
        ("relative, a layer above", "model/deep/A.cpp", '#include "../../excel/Excel_Class.h"\n', "of excel"),
        ("relative and spaced", "model/A.cpp", '  #  include   "../tasks/TaskResult.h"\n', "of tasks"),
        ("a .cc file", "model/A.cc", '#include "excel/Excel_Class.h"\n', "of excel"),
        ("a .hpp header", "model/A.hpp", "#include <excel/Excel_Class.h>\n", "of excel"),
        ("a file outside every layer", "stray/A.cpp", "#include <string>\n", "lies in no layer"),
        ("quoted, a layer below", "excel/A.cpp", '#include "model/Records.h"\n', None),
        ("relative, a layer below", "excel/A.cpp", '#include "../platform/text/A1.h"\n', None),
        ("beside itself", "model/A.cpp", '#include "B.h"\n', None),
        ("the system's", "model/A.cpp", "#include <string>\n#include <QString>\n", None),
        ("tests may use anything", "tests/A.cpp", '#include "tasks/TaskResult.h"\n', None),
        ("a build folder is not read", "build/x/A.cpp", '#include "tasks/TaskResult.h"\n', None),
    ]

    def test_each_crossing_is_found(self):
        for what, path, text, fault in self.CASES:
            with self.subTest(what), tree([(path, text), ("model/B.h", "#pragma once\n")]) as root:
                wrong = check_includes.check(root)
                if fault is None:
                    self.assertEqual(wrong, [])
                else:
                    self.assertEqual(len(wrong), 1, wrong)
                    self.assertIn(path, wrong[0])
                    self.assertIn(fault, wrong[0])


class Circles(unittest.TestCase):
    def test_a_circle_among_the_rules_is_named(self):
        rules = RULES.replace("model: platform/text", "model: excel platform/text")
        with tree([], rules) as root:
            wrong = check_includes.check(root)
        self.assertEqual(len(wrong), 1, wrong)
        self.assertIn("circle", wrong[0])
        self.assertIn("excel -> model -> excel", wrong[0])

    def test_rules_without_a_circle_pass(self):
        with tree([]) as root:
            self.assertEqual(check_includes.check(root), [])


class TheRepository(unittest.TestCase):
    def test_every_include_keeps_to_its_layers(self):
        self.assertEqual(check_includes.check(CHECKER.parents[1]), [])


if __name__ == "__main__":
    unittest.main()
