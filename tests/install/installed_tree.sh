#!/usr/bin/env bash
# Installs the build into a throwaway prefix and runs the installed programs from there, as a
# user of the package would: every file in its place, qelvar-cli working on the installed demo
# library. Usage: installed_tree.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

expect=(bin/qelvar-cli share/qelvar/ReadMe.txt share/qelvar/help/index.html
  share/qelvar/demo/demo.lib share/qelvar/demo/demo.lst
  share/man/man1/qelvar-cli.1.gz share/man/man1/qelvar.1.gz)
if [ -e "$build/src/gui/qelvar" ]; then
  expect+=(bin/qelvar share/applications/qelvar.desktop share/mime/packages/qelvar.xml
    share/icons/hicolor/scalable/apps/qelvar.svg share/icons/hicolor/48x48/apps/qelvar.png)
fi
for file in "${expect[@]}"; do
  if [ ! -f "$prefix/$file" ]; then
    echo "not installed: $file" >&2
    exit 1
  fi
done

if [ -e "$build/src/gui/qelvar" ]; then
  desktop-file-validate "$prefix/share/applications/qelvar.desktop"
  xmllint --noout "$prefix/share/mime/packages/qelvar.xml"
fi

demo="$prefix/share/qelvar/demo/demo.lib"
"$prefix/bin/qelvar-cli" info "$demo" | grep -q "^Groups: 69 total, 14 fast, 13 resonance, 42 thermal$"
"$prefix/bin/qelvar-cli" check "$demo" | grep -q ": no findings$"
gzip -dc "$prefix/share/man/man1/qelvar-cli.1.gz" | grep -q "^\.SH SYNOPSIS"
