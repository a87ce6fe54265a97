#!/usr/bin/env bash
# Installs the build into a throwaway prefix and runs the installed programs from there, as a
# user of the package would: every file in its place (only the programs a user runs in bin, the
# image-saving module in lib/qelvar, the render helper in libexec/qelvar), qelvar-cli working on
# the installed demo library and rendering through the installed helper, the file type accepted
# by the desktop's own tool, and the program's way of finding its help pages, read-me text and
# module (through PROBE, which prints what it finds from the folder it lies in) finding the
# installed ones.
# Usage: installed_tree.sh BUILD_DIR [PROBE]
set -euo pipefail
build="$1"
probe="${2:-}"
prefix="$(cd "$(mktemp -d)" && pwd -P)" # as the program sees its own folder: links resolved
trap 'rm -rf "$prefix"' EXIT
# Its listing goes to a file of the prefix's own: nothing is written outside it.
cmake --install "$build" --prefix "$prefix" >"$prefix/.install.log"

expect=(bin/qelvar-cli share/qelvar/ReadMe.txt share/qelvar/help/index.html
  share/qelvar/demo/demo.lib share/qelvar/demo/demo.lst
  share/man/man1/qelvar-cli.1.gz share/man/man1/qelvar.1.gz share/doc/qelvar/copyright
  share/doc/qelvar/changelog.gz)
users=(qelvar-cli)
if [ -e "$build/src/gui/qelvar" ]; then
  expect+=(bin/qelvar libexec/qelvar/qelvar-render lib/qelvar/libPicStore.so
    share/applications/qelvar.desktop share/mime/packages/qelvar.xml
    share/icons/hicolor/scalable/apps/qelvar.svg share/icons/hicolor/48x48/apps/qelvar.png)
  users+=(qelvar)
fi
for file in "${expect[@]}"; do
  if [ ! -f "$prefix/$file" ]; then
    echo "not installed: $file" >&2
    exit 1
  fi
done

# bin holds what a user runs, nothing else.
found_bin="$(cd "$prefix/bin" && ls | sort | tr '\n' ' ')"
wanted_bin="$(printf '%s\n' "${users[@]}" | sort | tr '\n' ' ')"
if [ "$found_bin" != "$wanted_bin" ]; then
  echo "bin holds: $found_bin instead of: $wanted_bin" >&2
  exit 1
fi

if [ -e "$build/src/gui/qelvar" ]; then
  desktop-file-validate "$prefix/share/applications/qelvar.desktop"
  xmllint --noout "$prefix/share/mime/packages/qelvar.xml"
  # The desktop's tool takes the file type: the name with a low weight, the content match.
  if command -v update-mime-database >/dev/null; then
    update-mime-database "$prefix/share/mime"
    grep -qx "10:application/x-wims-d-library:\*.lib" "$prefix/share/mime/globs2"
    grep -aq "application/x-wims-d-library" "$prefix/share/mime/magic"
  fi
fi
if [ -n "$probe" ]; then
  cp "$probe" "$prefix/bin/"
  found="$(QT_QPA_PLATFORM=offscreen "$prefix/bin/$(basename "$probe")")"
  wanted="$(printf '%s\n%s\n%s' "$prefix/share/qelvar/help/index.html" "$prefix/share/qelvar/ReadMe.txt" \
    "$prefix/lib/qelvar/libPicStore.so")"
  if [ "$found" != "$wanted" ]; then
    printf 'the installed program looks for its files in\n%s\ninstead of\n%s\n' "$found" "$wanted" >&2
    exit 1
  fi
fi

demo="$prefix/share/qelvar/demo/demo.lib"
"$prefix/bin/qelvar-cli" info "$demo" | grep -q "^Groups: 69 total, 14 fast, 13 resonance, 42 thermal$"
"$prefix/bin/qelvar-cli" check "$demo" | grep -q ": no findings$"
if [ -e "$build/src/gui/qelvar" ]; then
  # render runs in the installed helper, found from qelvar-cli's folder.
  QT_QPA_PLATFORM=offscreen "$prefix/bin/qelvar-cli" render -o "$prefix/u235.png" \
    --graph "lib=$demo,nuclide=U-235,type=Total"
  [ -s "$prefix/u235.png" ]
fi
if [ -n "${QELVAR_PYTHON:-}" ] && ls "$build"/python/qelvar*.so >/dev/null 2>&1; then
  # The installed module, with its type hints, where Debian's interpreter looks for it; its
  # render finds the installed qelvar-render.
  module="$(find "$prefix" -name 'qelvar*.so' -path '*/dist-packages/*')"
  [ -n "$module" ] && [ -f "$(dirname "$module")/qelvar.pyi" ]
  draw=""
  if [ -e "$build/src/gui/qelvar" ]; then
    draw="$prefix/module.png"
  fi
  preload=()
  if [ -n "${QELVAR_PYTHON_PRELOAD:-}" ]; then # a sanitizer build: see tests/CMakeLists.txt
    preload=(env "LD_PRELOAD=$QELVAR_PYTHON_PRELOAD" "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  fi
  QT_QPA_PLATFORM=offscreen PYTHONPATH="$(dirname "$module")" "${preload[@]}" "$QELVAR_PYTHON" -c '
import sys, qelvar
prefix, demo, draw = sys.argv[1:]
assert qelvar.__file__.startswith(prefix), qelvar.__file__
g = qelvar.Library(demo).graph(nuclide="U-235", type="Total")
if draw:
    qelvar.render(draw, [g])
' "$prefix" "$demo" "$draw"
  if [ -n "$draw" ]; then
    [ -s "$draw" ]
  fi
fi
gzip -dc "$prefix/share/man/man1/qelvar-cli.1.gz" | grep -q "^\.SH SYNOPSIS"
