#!/bin/sh
# A build of the program alone, as tools/setup run makes it, can be packed:
# cpack -G DEB in its folder makes a package that holds the program and its
# manual page.
set -u
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg-shlibdeps >/dev/null 2>&1 || { echo "SKIP: no dpkg-shlibdeps (dpkg-dev)"; exit 77; }

build=$work/build
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "the configuration failed"; }
cmake --build "$build" --target orbits -j "$(nproc)" >"$work/build.log" 2>&1 ||
  { tail -20 "$work/build.log" >&2; fail "the program did not build"; }
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed after a build of the program alone"; }
deb=$(ls "$build"/orbits_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no package"
dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb cannot read $deb"
for f in ./usr/bin/orbits ./usr/share/man/man6/orbits.6.gz; do
  grep -q " $f\$" "$work/contents" || fail "the package lacks $f"
done
echo "package after a build of the program alone: ok"
