#!/usr/bin/env bash
# Installs a build tree into a throwaway DESTDIR and checks the tree with the desktop's own
# validators.  Usage: install_check.sh BUILD_DIR
set -euo pipefail
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$1" --prefix /usr >/dev/null
share=$root/usr/share
for file in bin/zentrix bin/zentrix-cli bin/zentrix-render share/applications/zentrix.desktop \
  share/mime/packages/zentrix.xml share/metainfo/org.zentrix.Zentrix.metainfo.xml \
  share/icons/hicolor/scalable/apps/zentrix.svg share/man/man1/zentrix.1.gz \
  share/man/man1/zentrix-cli.1.gz share/man/man1/zentrix-render.1.gz share/doc/zentrix/copyright; do
  [[ -f $root/usr/$file ]] || fail "not installed: $file"
done
for size in 16 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x$size/apps/zentrix.png
  [[ $(identify -format %wx%h "$png") == "${size}x$size" ]] || fail "$png is not $size px"
done

desktop=$share/applications/zentrix.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=zentrix %f' "$desktop" || fail "Exec"
grep -qx 'MimeType=application/x-zentrix-system;' "$desktop" || fail "MimeType"
grep -qx 'Categories=Education;Science;Engineering;' "$desktop" || fail "Categories"
appstreamcli validate --no-net "$share/metainfo/org.zentrix.Zentrix.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"

# The database the desktop builds from the package names the type by its glob and comment.
XDG_DATA_DIRS=$share update-mime-database "$share/mime"
grep -qx 'application/x-zentrix-system:\*\.ztx' "$share/mime/globs" || fail "no *.ztx glob"
grep -q '<comment>Zentrix pole-zero system</comment>' \
  "$share/mime/application/x-zentrix-system.xml" || fail "no comment"

for page in zentrix zentrix-cli zentrix-render; do
  man=$share/man/man1/$page.1.gz
  warnings=$(MANWIDTH=80 man --warnings -l "$man" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man --warnings $page: $warnings"
  lexgrog "$man" | grep -q "\"$page - " || fail "lexgrog $page"
done
echo "install tree and validators: ok"
