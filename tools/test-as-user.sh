#!/usr/bin/env bash
# Runs the built test suites once more as an unprivileged user (nobody) when called as
# root: root may write into any folder and reaches every file, so a run as root alone
# passes tests that fail for a user. As any other user it does nothing.
#   tools/test-as-user.sh BUILD_FOLDER
set -euo pipefail

[ "$(id -u)" -eq 0 ] || exit 0
build="$(cd "${1:-build}" && pwd)"
source="$(cd "$(dirname "$0")/.." && pwd)"
user=nobody
group="$(id -gn "$user")"
home="$(mktemp -d)"
owner="$(stat -c %u:%g "$build")"
opened=()

restore() {
  chown -R "$owner" "$build"
  for dir in "${opened[@]}"; do chmod o-x "$dir"; done
  rm -rf "$home"
}
trap restore EXIT

# The user must reach the sources and the build: folders above them that others may not
# enter are opened for the run and closed again after it.
for tree in "$source" "$build"; do
  dir="$tree"
  while [ "$dir" != / ]; do
    dir="$(dirname "$dir")"
    if [ "$(( $(stat -c %a "$dir" | sed 's/.*\(.\)$/\1/') & 1 ))" -eq 0 ]; then
      chmod o+x "$dir"
      opened+=("$dir")
    fi
  done
done
# The tests write beside the build (ctest's logs, the package).
chown -R "$user:$group" "$build"
chown "$user:$group" "$home"

cd "$build"
setpriv --reuid="$user" --regid="$group" --clear-groups \
  env -i PATH="$PATH" HOME="$home" LANG="${LANG:-C.UTF-8}" QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure -j "$(nproc)"
