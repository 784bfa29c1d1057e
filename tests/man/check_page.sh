#!/bin/sh
# check_page.sh PROGRAM PAGE: the installed man page renders with man, under
# the program's name and version, and names every option the program's
# --help lists, so that the page and the program cannot drift apart.
set -eu
program=$1
page=$2
name=$(basename "$program")
text=$(LC_ALL=C MANWIDTH=80 man -l "$page")
fail() {
  echo "$page: $1" >&2
  exit 1
}
printf '%s\n' "$text" | grep -qE "^ *$name +- " || fail "no NAME line for $name"
version=$("$program" --version | awk '{ print $2; exit }')
printf '%s\n' "$text" | grep -q "raf2sif $version" || fail "not of version $version"
options=$("$program" --help | grep -oE '(^|[ ,[])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[ ,[]//' | sort -u)
[ -n "$options" ] || fail "no options found in $name --help"
for option in $options; do
  printf '%s\n' "$text" | grep -qE -- "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|\$)" || fail "lacks $option"
done
