#!/usr/bin/env bash
# Builds the Debian package of a build tree, checks its control data and contents, runs lintian
# and installs it into a throwaway root.  Usage: package_check.sh BUILD_DIR
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$1" && cpack -G DEB -B "$out" >/dev/null)
deb=$(echo "$out"/zentrix_*_*.deb)
[[ -f $deb ]] || fail "no package"

depends=$(dpkg-deb --field "$deb" Depends)
for needed in 'libqt6widgets6 (>=' 'libc6 (>=' qt6-qpa-plugins fonts-dejavu-core; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ $(dpkg-deb --field "$deb" Package) == zentrix ]] || fail "package name"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt")
[[ $(dpkg-deb --field "$deb" Version) == "$version" ]] || fail "package version is not $version"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/bin/zentrix ./usr/bin/zentrix-cli ./usr/share/applications/zentrix.desktop \
  ./usr/share/mime/packages/zentrix.xml ./usr/share/icons/hicolor/48x48/apps/zentrix.png \
  ./usr/share/man/man1/zentrix.1.gz ./usr/share/doc/zentrix/copyright; do
  grep -qx "$path" <<<"$contents" || fail "not in the package: $path"
done

lintian --fail-on error "$deb" 2>/dev/null || fail "lintian reports errors"

# The databases are brought up to date by the file triggers of the packages that own them.
for folder in /usr/share/mime/packages /usr/share/applications; do
  grep -q "^$folder " /var/lib/dpkg/triggers/File || fail "no dpkg trigger watches $folder"
done

root=$out/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends -i "$deb" >/dev/null 2>&1 || fail "dpkg -i"
[[ $(dpkg --root="$root" -s zentrix | grep '^Status:') == 'Status: install ok installed' ]] ||
  fail "not installed"
[[ -x $root/usr/bin/zentrix ]] || fail "no program in the root"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.zentrix.Zentrix.metainfo.xml" ||
  fail "the metainfo's release is not $version"
echo "package, lintian and install: ok"
