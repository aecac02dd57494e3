"""The tools' check of the modules they import: a missing one ends the tool with a line that names it."""
import subprocess
import sys
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
import needs  # noqa: E402


class NeedsTest(unittest.TestCase):
    def test_modules_that_are_there_pass(self):
        needs.need("json", "PIL")

    def test_a_missing_module_ends_with_its_name_and_package(self):
        needs.DEBIAN_PACKAGES["no_such_module_here"] = "python3-no-such"
        try:
            with self.assertRaises(SystemExit) as ended:
                needs.need("json", "no_such_module_here")
        finally:
            del needs.DEBIAN_PACKAGES["no_such_module_here"]
        self.assertIn("no_such_module_here", str(ended.exception.code))
        self.assertIn("python3-no-such", str(ended.exception.code))

    def test_every_folders_tools_say_so_under_an_interpreter_without_debians_packages(self):
        # -S leaves the system's site packages off the path, as an interpreter of its own would.
        for tool, module, package in [("pack_atlas.py", "PIL", "python3-pil"),
                                      ("art/draw_tiles.py", "PIL", "python3-pil"),
                                      ("art/draw_fonts.py", "fontTools", "python3-fonttools"),
                                      ("audio/compose_sounds.py", "numpy", "python3-numpy")]:
            with self.subTest(tool=tool):
                run = subprocess.run([sys.executable, "-S", str(TOOLS / tool), "unused"], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1)
                self.assertIn(f"{Path(tool).name}: the Python module {module} is missing", run.stderr)
                self.assertIn(package, run.stderr)
                self.assertNotIn("Traceback", run.stderr)


if __name__ == "__main__":
    unittest.main()
