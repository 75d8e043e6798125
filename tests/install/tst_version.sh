#!/usr/bin/env bash
# One version: a copy of the project with its version raised cannot be configured
# until the package's change log has an entry for it, and then the manual page, the
# AppStream release and the package all say the new version.
#   tests/install/tst_version.sh SOURCE_FOLDER
set -euo pipefail

source="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/src"
# The sources without the build folders (no git: the test also runs as another user
# than the checkout's owner, whom git does not trust).
(cd "$source" && find . \( -name '.git' -o -name 'build*' -o -name 'found' \) -prune -o -type f -print0 \
  | xargs -0 cp --parents -t "$work/src")
sed -i 's/^project(Stylograf VERSION [0-9.]*/project(Stylograf VERSION 7.8.9.1/;
        s/^set(STYLOGRAF_RELEASE_DATE .*)/set(STYLOGRAF_RELEASE_DATE 2031-02-03)/' "$work/src/CMakeLists.txt"
configure() { cmake -S "$work/src" -B "$work/build" >"$work/configure.log" 2>&1; }

configure && fail "a raised version was configured without a change log entry"
grep -q "no entry for version 7.8.9" "$work/configure.log" || { cat "$work/configure.log" >&2; fail "no reason given"; }

{
  printf 'stylograf (7.8.9) unstable; urgency=medium\n\n  * A new version.\n\n'
  printf ' -- Stylograf developers <developers@stylograf.example>  Mon, 03 Feb 2031 12:00:00 +0000\n\n'
  cat "$source/packaging/changelog"
} >"$work/src/packaging/changelog"
configure || { cat "$work/configure.log" >&2; fail "the new version with its entry was not configured"; }

grep -q '^\.TH STYLOGRAF 1 "February 2031" "Stylograf 7\.8\.9"' "$work/build/packaging/stylograf.1" \
  || fail "the manual page: $(head -1 "$work/build/packaging/stylograf.1")"
grep -q '<release version="7\.8\.9" date="2031-02-03"/>' "$work/build/packaging/org.stylograf.Stylograf.metainfo.xml" \
  || fail "the AppStream release"
grep -q 'CPACK_PACKAGE_VERSION "7\.8\.9"' "$work/build/CPackConfig.cmake" || fail "the package's version"
echo "one version: fine"
