# cmake -DIN=page.1 -DOUT=page.1 -DVERSION=x.y.z -P StampVersion.cmake: the manual page with the
# project version in its title line, whatever version the source names.
file(READ ${IN} text)
string(REGEX REPLACE "(\\.TH [^\n]*\"Qelvar )[0-9.]+\"" "\\1${VERSION}\"" text "${text}")
file(WRITE ${OUT} "${text}")
