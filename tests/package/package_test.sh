#!/usr/bin/env bash
# The library as another project gets it: installed from BUILD into a prefix, the prefix
# moved elsewhere, then a small project (consumer/) found it with find_package, built
# against it and rendered a lamp made in code and a form file naming classes it never
# mentions; both pictures equal what formview of BUILD renders from the same forms. The
# installed programs run from the moved prefix, and without a font configuration they
# fail with a message instead of drawing no text.
#   package_test.sh SOURCE BUILD [add_subdirectory]
# With a third argument the consumer adds SOURCE with add_subdirectory instead.
set -euo pipefail
src=$1
build=$2
mode=${3:-package}
here=$src/tests/package
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

if [[ $mode == package ]]; then
  cmake --install "$build" --prefix "$work/first" >/dev/null
  mv "$work/first" "$work/moved"
  prefix=$work/moved
  for f in lib/cmake/velmont/velmontConfig.cmake lib/pkgconfig/velmont.pc include/velmont/indicators/led.h \
           share/velmont/fonts.conf share/velmont/help/index.html share/velmont/help/faq.html \
           share/velmont/help/help.css share/velmont/help/TvLed.html share/velmont/help/ctx-11.html \
           bin/gallery bin/formview bin/vcalc bin/gdiplay; do
    [[ -e $prefix/$f ]] || { echo "not installed: $f"; exit 1; }
  done
  cmake -S "$here/consumer" -B "$work/consumer" "${generator[@]}" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
else
  cmake -S "$here/consumer" -B "$work/consumer" "${generator[@]}" -DVELMONT_SOURCE="$src" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$work/consumer" -j "$(nproc)" >/dev/null

# The consumer finds the fonts by itself (no VN_FONTS_CONF) and its classes register
# without being named in code.
mkdir -p "$work/out"
env -u VN_FONTS_CONF "$work/consumer/consumer" "$here/panel.vfm" "$work/out"
"$build/apps/formview/formview" "$here/lamp.vfm" --png "$work/lamp-expected.png"
"$build/apps/formview/formview" "$here/panel.vfm" --png "$work/panel-expected.png"
cmp "$work/out/lamp.png" "$work/lamp-expected.png" || { echo "lamp.png differs from formview's"; exit 1; }
cmp "$work/out/form.png" "$work/panel-expected.png" || { echo "form.png differs from formview's"; exit 1; }

if [[ $mode == package ]]; then
  # The moved programs find the installed font configuration beside their bin folder.
  env -u VN_FONTS_CONF VN_BACKEND=headless "$prefix/bin/formview" "$here/panel.vfm" --png "$work/installed.png"
  cmp "$work/installed.png" "$work/panel-expected.png" || { echo "installed formview draws differently"; exit 1; }
  [[ $("$prefix/bin/vcalc" 2+3) == 5 ]] || { echo "installed vcalc"; exit 1; }
  set +e
  err=$(VN_FONTS_CONF=/nonexistent/fonts.conf "$prefix/bin/gallery" --png "$work/gallery" 2>&1 >/dev/null)
  rc=$?
  set -e
  [[ $rc -ne 0 && $err == *"font configuration not found"* ]] ||
    { echo "gallery without fonts: status $rc, '$err'"; exit 1; }
  # pkg-config gives the include folder and the libraries.
  PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags --libs velmont | grep -q -- "-lvn_led" ||
    { echo "velmont.pc lacks the libraries"; exit 1; }
fi
echo "package test ($mode): ok"
