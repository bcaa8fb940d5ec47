#!/usr/bin/env python3
"""The include map: the shipped tree keeps to docs/source_map.md, and on a tiny tree built here
each kind of wrong include is caught with its file and line."""
import os
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / "tools"))
import include_map  # noqa: E402

MAP = """# map
| Folder | What it holds | May include |
|---|---|---|
| `src/platform/core/` | the core | |
| `src/platform/render/` | drawing | `platform/core` |
| `src/common/` | shared | `platform/*` |
| `src/levels/` | shared by levels | `common`, `platform/*` |
| `src/levels/*/` | one level | `levels`, `common`, `platform/*` |
| `src/app/` | the program | `*` |
"""


class IncludeMap(unittest.TestCase):
    def tree(self, files):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        (root / "docs").mkdir()
        (root / "docs" / "source_map.md").write_text(MAP)
        base = {"platform/core/engine.h": "", "platform/render/renderer.h": "",
                "common/const.h": "", "levels/move_tool.h": "", "levels/pedicure/brush.h": "",
                "levels/smelly_foot/drops.h": "", "app/main.cpp": ""}
        base.update(files)
        for name, text in base.items():
            path = root / "src" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return root

    def test_the_shipped_tree_keeps_to_its_map(self):
        self.assertEqual(include_map.check(ROOT), [])

    def test_allowed_includes_pass(self):
        root = self.tree({
            "levels/pedicure/brush.cpp": '#include "levels/pedicure/brush.h"\n'
                                         '#include "levels/move_tool.h"\n'
                                         '#include "common/const.h"\n'
                                         '#include "platform/render/renderer.h"\n'
                                         '#include <vector>\n',
            "platform/render/renderer.cpp": '#include <SDL.h>\n#include "platform/core/engine.h"\n',
            "app/main.cpp": '#include <SDL.h>\n#include "levels/pedicure/brush.h"\n',
        })
        self.assertEqual(include_map.check(root), [])

    def test_each_wrong_include_is_named_with_its_file_and_line(self):
        cases = [
            ("an upward include", "common/const.cpp", '#include "levels/move_tool.h"\n',
             "src/common/const.cpp:1: includes levels/move_tool.h, but src/common/ may include "
             "only platform/*"),
            ("the engine reading the game", "platform/core/engine.cpp",
             '#include <vector>\n#include "common/const.h"\n',
             "src/platform/core/engine.cpp:2: includes common/const.h"),
            ("one engine module reading another it may not", "platform/core/x.cpp",
             '#include "platform/render/renderer.h"\n', "src/platform/core/x.cpp:1"),
            ("one care level reading another", "levels/pedicure/brush.cpp",
             '#include "levels/smelly_foot/drops.h"\n',
             "src/levels/pedicure/brush.cpp:1: includes levels/smelly_foot/drops.h"),
            ("game code reading SDL", "levels/pedicure/brush.cpp", "#include <SDL.h>\n",
             "src/levels/pedicure/brush.cpp:1: game code includes <SDL.h>"),
            ("a folder the map does not know", "photo/save.cpp", "",
             "src/photo/save.cpp: its folder has no row"),
        ]
        for name, file, text, expected in cases:
            with self.subTest(name):
                faults = include_map.check(self.tree({file: text}))
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(expected), faults[0])

    def test_a_map_without_a_table_is_refused(self):
        root = self.tree({})
        (root / "docs" / "source_map.md").write_text("# no table here\n")
        with self.assertRaises(SystemExit) as refused:
            include_map.check(root)
        self.assertIn("no folders", str(refused.exception))


if __name__ == "__main__":
    unittest.main()
