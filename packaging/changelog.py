#!/usr/bin/env python3
"""Makes the package's release notes from CHANGELOG.md.

  changelog.py debian CHANGELOG.md VERSION MAINTAINER OUT.gz
      the Debian changelog (native package), gzipped for /usr/share/doc
  changelog.py metainfo CHANGELOG.md VERSION TEMPLATE OUT
      the AppStream metainfo: TEMPLATE with its @RELEASES@ line replaced
  changelog.py gzip IN OUT.gz
      IN gzipped the way Debian wants it (best compression, no name or time)

CHANGELOG.md holds one section per release, newest first, each headed
"## VERSION — YYYY-MM-DD" and listing its changes as "- " items (an item may
go on over indented lines). VERSION must be the newest release's.
"""
import datetime
import email.utils
import gzip
import re
import sys
import textwrap
from xml.sax.saxutils import escape

HEADING = re.compile(r"^## (\S+) [—-] (\d{4}-\d{2}-\d{2})\s*$")


def fail(message):
    sys.exit(f"changelog.py: {message}")


def read_releases(path):
    releases = []
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip("\n")
            heading = HEADING.match(line)
            if heading:
                date = datetime.date.fromisoformat(heading.group(2))
                releases.append({"version": heading.group(1), "date": date, "items": []})
            elif line.startswith("## "):
                fail(f"{path}:{number}: a release heading must read '## VERSION — YYYY-MM-DD'")
            elif releases and line.startswith("- "):
                releases[-1]["items"].append(line[2:].strip())
            elif releases and line.startswith("  ") and line.strip() and releases[-1]["items"]:
                releases[-1]["items"][-1] += " " + line.strip()
    if not releases:
        fail(f"{path}: no release found")
    for release in releases:
        if not release["items"]:
            fail(f"{path}: release {release['version']} lists no change")
    return releases


def plain(text):
    """An item without its Markdown marks."""
    return re.sub(r"[`*]", "", text)


def check_version(releases, version):
    if releases[0]["version"] != version:
        fail(f"the newest release in the changelog is {releases[0]['version']}, the program's version is {version}")


def write_gzip(data, out):
    with open(out, "wb") as file:
        # mtime 0 and no file name in the header: the same input gives the same bytes
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=file, mtime=0) as packed:
            packed.write(data)


def debian(source, version, maintainer, out):
    releases = read_releases(source)
    check_version(releases, version)
    text = []
    for release in releases:
        text.append(f"grottix ({release['version']}) unstable; urgency=medium\n\n")
        for item in release["items"]:
            text.append(textwrap.fill(plain(item), width=78, initial_indent="  * ", subsequent_indent="    ") + "\n")
        noon = datetime.datetime.combine(release["date"], datetime.time(12, 0), datetime.timezone.utc)
        text.append(f"\n -- {maintainer}  {email.utils.format_datetime(noon)}\n\n")
    write_gzip("".join(text).rstrip("\n").encode("utf-8") + b"\n", out)


def metainfo(source, version, template, out):
    releases = read_releases(source)
    check_version(releases, version)
    lines = ["  <releases>\n"]
    for release in releases:
        lines.append(f"    <release version=\"{escape(release['version'])}\" date=\"{release['date'].isoformat()}\">\n")
        lines.append("      <description>\n        <ul>\n")
        for item in release["items"]:
            lines.append(f"          <li>{escape(plain(item))}</li>\n")
        lines.append("        </ul>\n      </description>\n    </release>\n")
    lines.append("  </releases>\n")
    with open(template, encoding="utf-8") as file:
        body = file.read()
    if body.count("@RELEASES@\n") != 1:
        fail(f"{template}: needs one line '@RELEASES@'")
    # the placeholder stands on a line of its own, indented or not
    body = re.sub(r"^[ \t]*@RELEASES@\n", lambda _: "".join(lines), body, count=1, flags=re.M)
    with open(out, "w", encoding="utf-8") as file:
        file.write(body)


def main(argv):
    if len(argv) == 6 and argv[1] == "debian":
        debian(*argv[2:])
    elif len(argv) == 6 and argv[1] == "metainfo":
        metainfo(*argv[2:])
    elif len(argv) == 4 and argv[1] == "gzip":
        with open(argv[2], "rb") as file:
            write_gzip(file.read(), argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
