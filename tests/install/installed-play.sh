#!/usr/bin/env bash
# An installed copy plays from any directory: installs the build into a temporary prefix, then runs
# `zandrove play` twice from a folder outside the source and build trees, with no ZANDROVE_DATA.
# The first session is a new player, the second the same player returning; both read their data
# from the prefix's share/zandrove/.
# Usage: installed-play.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset ZANDROVE_DATA ZANDROVE_SOURCE_DIR

fail() {
  echo "FAIL: $1"
  echo "--- transcript ---"
  cat "$work/out"
  exit 1
}
for round in new returning; do
  if ! "$work/prefix/bin/zandrove" play --data-dir "$work/player" >"$work/out" 2>&1; then
    fail "the $round session did not end well"
  fi
  grep -q "^Data root: $work/prefix/share/zandrove (installed)$" "$work/out" || fail "data root is not the installed one"
  grep -q "^Content server: file://$work/prefix/share/zandrove/server/" "$work/out" ||
    fail "the content server is not the installed sample tree"
  grep -q "^Player: $round" "$work/out" || fail "the player is not $round"
  grep -q "^Background: the app went to the background; the game saved the player state$" "$work/out" || fail "the state was not saved"
done
# An empty data folder is a slip, refused with a message, never the default folder in disguise.
status=0
"$work/prefix/bin/zandrove" play --data-dir "" >"$work/out" 2>&1 || status=$?
[ $status -eq 2 ] || fail "--data-dir \"\" ended with $status, not 2"
grep -q -- "--data-dir needs a folder" "$work/out" || fail "--data-dir \"\" gave no clear message"

# The sample archives, as `zandrove bundle` wrote them, can be served by anyone.
archives=$(find "$source/data/server" -name tablebundle)
[ -n "$archives" ] || fail "the build wrote no sample archive"
for archive in $archives; do
  [ "$(stat -c %a "$archive")" = 644 ] || fail "the sample archive $archive is not 0644"
  [ -f "$work/prefix/share/zandrove/${archive#"$source/data/"}" ] || fail "$archive was not installed"
done
echo "installed copy played from $work/elsewhere"
