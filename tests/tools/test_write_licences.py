"""The page of licences: every package's text in full, escaped, with the common licences it refers to once each."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import write_licences  # noqa: E402


class WriteLicencesTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.docs = self.folder / "doc"
        self.commons = self.folder / "common-licenses"
        self.commons.mkdir()
        (self.commons / "LGPL-2.1").write_text("THE LESSER LICENCE TEXT\n")
        (self.commons / "Apache-2.0").write_text("THE APACHE LICENCE TEXT\n")

    def copyright(self, package, text):
        (self.docs / package).mkdir(parents=True)
        (self.docs / package / "copyright").write_text(text)

    def write(self, *packages):
        output = self.folder / "out" / "Licences.html"
        arguments = [str(output), *packages, "--doc-dir", str(self.docs), "--common-licences", str(self.commons)]
        return write_licences.main(arguments), output

    def test_each_package_is_given_whole_and_each_common_licence_once(self):
        self.copyright("libwindow-dev", "Copyright: <Ann & Bo>\n see /usr/share/common-licenses/LGPL-2.1.\n")
        self.copyright("fonts-letter", "License: free\n /usr/share/common-licenses/LGPL-2.1 again\n")
        code, output = self.write("libwindow-dev=Window library", "fonts-letter=Letter font")
        self.assertEqual(code, 0)
        page = output.read_text()
        self.assertIn("Window library (Debian package libwindow-dev)", page)
        self.assertIn("Copyright: &lt;Ann &amp; Bo&gt;", page)
        self.assertIn("Letter font (Debian package fonts-letter)", page)
        self.assertLess(page.index("Window library (Debian"), page.index("Letter font (Debian"))
        self.assertEqual(page.count("THE LESSER LICENCE TEXT"), 1)
        self.assertNotIn("THE APACHE LICENCE TEXT", page)
        self.assertIn('<a href="#common-LGPL-2.1">/usr/share/common-licenses/LGPL-2.1</a>.', page)
        self.assertIn('<h2 id="common-LGPL-2.1">', page)

    def test_a_package_without_its_text_or_a_missing_common_licence_fails(self):
        self.copyright("libsound-dev", "see /usr/share/common-licenses/MPL-2.0\n")
        for packages in (["libnothing-dev=Nothing"], ["libsound-dev=Sound"]):
            code, output = self.write(*packages)
            self.assertEqual(code, 1, packages)
            self.assertFalse(output.exists(), packages)


if __name__ == "__main__":
    unittest.main()
