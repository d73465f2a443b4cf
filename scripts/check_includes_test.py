#!/usr/bin/env python3
"""The include check on small trees: it must catch each kind of wrong include."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_includes  # noqa: E402


def tree(files):
    root = pathlib.Path(tempfile.mkdtemp())
    for path, text in files.items():
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text(text)
    return root


class CheckIncludesTest(unittest.TestCase):
    def faults(self, files):
        return check_includes.check(tree(files))

    def test_cases(self):
        cases = [
            # (file, include line, faulty)
            ("player/map/a.cpp", '#include "player/core/player.h"', False),
            ("player/map/a.cpp", '#include "player/shell/main_window.h"', True),   # up
            ("player/map/a.cpp", '#include "player/players/players_dialogs.h"', True),  # beside
            ("player/core/a.h", '#include "player/map/stacks.h"', True),
            ("player/core/a.h", '#include "player/playback/playback_record.h"', False),
            ("player/playback/a.h", '#include "player/core/player.h"', True),
            ("player/shell/a.cpp", '#include "player/savegame/save_commands.h"', False),
            ("player/savegame/a.cpp", '#include "player/combat/combat.h"', True),
            ("player/map/a_test.cpp", '#include "player/shell/main_window.h"', False),  # tests drive the window
            ("player/newroom/a.cpp", '#include "common/dib.h"', True),  # a room not in the table
            ("common/a.cpp", '#include "player/core/player.h"', True),
            ("common/a_test.cpp", '#include "player/core/player.h"', True),  # tests stay in their program
            ("platform/a.cpp", '#include "common/dib.h"', True),
            ("platform/a.cpp", '#include <QWidget>', True),
            ("platform/qt/a.cpp", '#include <QtWidgets/QWidget>', False),
            ("common/a.cpp", '#include <QString>', True),
            ("editor/map/a.cpp", '#include "editor/core/x.h"', False),
            ("editor/core/a.cpp", '#include "editor/shell/x.h"', True),
            ("editor/units/a.cpp", '#include "player/core/player.h"', True),
            ("tools/brx/a.cpp", '#include "player/shell/main_window.h"', False),
            ("tools/demo_module/a.cpp", '#include "platform/qt/qt_host.h"', True),
        ]
        for path, line, faulty in cases:
            with self.subTest(path=path, line=line):
                self.assertEqual(bool(self.faults({path: line + "\n"})), faulty)


if __name__ == "__main__":
    unittest.main()
