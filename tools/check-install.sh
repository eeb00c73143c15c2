#!/usr/bin/env bash
# Runs the README's set-up lines and checks what they give. The install line, with the build folder given here and
# a temporary prefix (with a blank in it) for ~/.local: the programs are optimised and stripped, the desktop entry
# validates and starts the program by its full path without <prefix>/bin on the PATH, and the installed programs
# and the README's command lines by hand run as a user who may write the prefix (as one may write ~/.local), while
# nothing is written under the prefix; the uninstall line leaves the user's files. The run and test commands
# configure builds without and with the test suites. tools/install-deps.sh has nothing to do without root or sudo
# when every package is installed, says how to install missing ones, and waits while apt is busy (as root only).
# Usage: tools/check-install.sh <build-dir>   (JOBS sets the build's parallel jobs; the machine's count when unset)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:?usage: check-install.sh <build-dir>}")
jobs=${JOBS:-$(nproc)}
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
prefix="$scratch/the prefix" home=$scratch/home work=$scratch/work
mkdir -p "$home" "$work"
fail() {
  echo "check-install: $*" >&2
  exit 1
}

# The lines of the first code block (lines indented by four blanks) after the README line that begins with $1.
readme_block() {
  awk -v head="$1" 'found && /^    / { sub(/^    /, ""); print; printed = 1; next }
    printed { exit }
    index($0, head) == 1 { found = 1 }' "$root/README.md"
}
# A README line as this check runs it: the build folder, the prefix and the job count its own.
for_this_check() {
  sed -e 's#build-release#"$build"#g' -e 's#~/\.local#"$prefix"#g' -e 's#-j"$(nproc)"#-j"$jobs"#g' <<<"$1"
}
export build prefix jobs

# Installed as the README says.
install_line=$(readme_block "Install an optimised, stripped build")
grep -q -- '--install build-release --prefix ~/.local' <<<"$install_line" ||
  fail "the README's install line does not install build-release into ~/.local: $install_line"
(cd "$root" && bash -c "$(for_this_check "$install_line")") >"$scratch/install.log" 2>&1 ||
  { tail -20 "$scratch/install.log" >&2; fail "the README's install line failed"; }
for file in lib/trackmill/trackmill lib/trackmill/finchenc lib/trackmill/teskenc lib/trackmill/rs \
  lib/trackmill/rc.txt bin/trackmill bin/finchenc bin/teskenc share/applications/trackmill.desktop \
  share/icons/hicolor/48x48/apps/trackmill.png; do
  [ -e "$prefix/$file" ] || fail "install: $file missing"
done
[ ! -e "$prefix/lib/trackmill/portable" ] || fail "install: the build's portable marker was installed"
for program in trackmill finchenc teskenc rs; do
  if readelf -S --wide "$prefix/lib/trackmill/$program" | grep -qE '\.debug_|\.symtab'; then
    fail "install: $program keeps its debug information or symbols"
  fi
done
size=$(stat -c %s "$prefix/lib/trackmill/trackmill")
[ "$size" -lt $((6 * 1024 * 1024)) ] || fail "install: trackmill is $size bytes, not an optimised stripped program"

# The application menu takes only an entry that validates, and starts the program by the path it names.
entry="$prefix/share/applications/trackmill.desktop"
desktop-file-validate "$entry"
grep -qxF "Exec=\"$prefix/lib/trackmill/trackmill\"" "$entry" || fail "desktop entry: $(grep '^Exec=' "$entry")"
grep -qx 'Icon=trackmill' "$entry" || fail "desktop entry: $(grep '^Icon=' "$entry")"
exec_path=$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$entry")

# The user owns the prefix, as one owns ~/.local: the program could write there, and must not. Root runs the
# programs as nobody.
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$prefix" "$home" "$work"
  as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; }
else
  as_user() { "$@"; }
fi
installed() { (cd "$prefix" && find . -printf '%p %y %s %T@\n' | sort); }
before=$(installed)
user_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME
  HOME="$home")
cp "$root/tests/data/speech8k.wav" "$work/in.wav"
chmod 666 "$work/in.wav"

output=$(cd "$work" && as_user "${user_env[@]}" "$prefix/bin/finchenc" 24 in.wav out.fnc out.wav)
grep -q 'Synthesized wavefile : out.wav' <<<"$output" || fail "finchenc: unexpected output"
[ -s "$work/out.fnc" ] && [ -s "$work/out.wav" ] || fail "finchenc: no output files"

# Started as the application menu starts it, with PATH as at the first login after the install; the headless
# presenter closes the main window half a second after it showed, and closing saves the options.
(cd "$work" && as_user "${user_env[@]}" PATH=/usr/bin:/bin TRACKMILL_HEADLESS=1 TRACKMILL_HEADLESS_CLOSE_AFTER_MS=500 \
  timeout 60 "$exec_path") || fail "trackmill from the desktop entry: exit status $?"
[ -s "$home/.config/trackmill/options.ini" ] || fail "trackmill: options.ini not in ~/.config/trackmill"
grep -qxF "OutputFolder=$home/Music/" "$home/.config/trackmill/options.ini" ||
  fail "trackmill: rips do not go to ~/Music: $(grep OutputFolder "$home/.config/trackmill/options.ini")"
[ -d "$home/Music" ] || fail "trackmill: ~/Music not made"

# The README's command lines by hand, in the folder of a WAV file song.wav.
as_user "$prefix/lib/trackmill/rs" -r 44100 -c 2 "$work/in.wav" "$work/song.wav"
rm "$work/in.wav"
by_hand=$(readme_block "### By hand from an install")
[ -n "$by_hand" ] || fail "the README has no command lines by hand"
(cd "$work" && as_user "${user_env[@]}" PATH="$prefix/bin:/usr/bin:/bin" prefix="$prefix" \
  bash -euo pipefail -c "$(for_this_check "$by_hand")") >"$scratch/by-hand.log" 2>&1 ||
  { tail -5 "$scratch/by-hand.log" >&2; fail "the README's command lines by hand failed"; }
for file in in.wav out.LRK out-decoded.wav out.FNC out-finch.wav; do
  [ -s "$work/$file" ] || fail "by hand: $file not written"
done
[ "$(head -c 4 "$work/out-decoded.wav")" = RIFF ] || fail "by hand: out-decoded.wav is no WAV file"

if [ "$(installed)" != "$before" ]; then
  diff <(echo "$before") <(installed) >&2 || true
  fail "install: the installed files changed"
fi

# Uninstalled as the README says: the program goes, the user's files stay.
uninstall_line=$(readme_block "Uninstall (")
(cd "$root" && bash -c "$(for_this_check "$uninstall_line")") || fail "the README's uninstall line failed"
left=$(cd "$prefix" && find . ! -type d)
[ -z "$left" ] || fail "uninstall left: $left"
[ -s "$home/.config/trackmill/options.ini" ] && [ -d "$home/Music" ] || fail "uninstall removed the user's files"

# The run command builds the programs alone, the test command the test suites too, in the same build folder.
readme_configure() {
  local line
  line=$(readme_block "$1" | tr '&' '\n' | grep -E '^ *cmake -S \. -B build( |$)' | head -1)
  [ -n "$line" ] || fail "no configure step in the README's command after \"$1\""
  sed -e 's#-S \. -B build#-S "$root" -B "$readme_build"#' <<<"$line"
}
test_targets() { cmake --build "$readme_build" --target help | grep -c '_tests$' || true; }
readme_build=$scratch/readme-build
export root readme_build
bash -c "$(readme_configure "Build and run the main program")" >/dev/null
[ "$(test_targets)" -eq 0 ] || fail "the README's run command builds the test suites"
bash -c "$(readme_configure "Build and run the tests:")" >/dev/null
[ "$(test_targets)" -gt 0 ] || fail "the README's test command builds no test suites"

# tools/install-deps.sh as a user without root and without sudo on the PATH.
nosudo=$scratch/nosudo
mkdir -p "$nosudo"
for program in /usr/bin/*; do
  [ "$(basename "$program")" = sudo ] || ln -s "$program" "$nosudo/"
done
cp "$root/tools/install-deps.sh" "$scratch/install-deps.sh"
chmod 755 "$scratch/install-deps.sh"
if [ "$(id -u)" -eq 0 ]; then
  plain_user() { setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; }
else
  plain_user() { "$@"; }
fi
plain_user env PATH="$nosudo" "$scratch/install-deps.sh" >/dev/null 2>"$scratch/deps.err" ||
  fail "install-deps.sh with every package installed, without root or sudo: $(cat "$scratch/deps.err")"
# A dpkg-query that finds no package: every one is missing.
mkdir -p "$scratch/none-installed"
printf '#!/bin/sh\nexit 1\n' >"$scratch/none-installed/dpkg-query"
chmod 755 "$scratch/none-installed/dpkg-query"
if plain_user env PATH="$scratch/none-installed:$nosudo" "$scratch/install-deps.sh" >/dev/null 2>"$scratch/deps.err"; then
  fail "install-deps.sh installed packages without root or sudo"
fi
grep -q "su -c '$scratch/install-deps.sh'" "$scratch/deps.err" ||
  fail "install-deps.sh without root or sudo does not say what to do: $(cat "$scratch/deps.err")"

# As root: another apt holds the package lists' lock for a few seconds; the script waits and then installs.
if [ "$(id -u)" -eq 0 ]; then
  # apt locks with fcntl; struct flock as on 64-bit Linux.
  perl -MFcntl -e 'sysopen(my $lock, $ARGV[0], O_RDWR | O_CREAT) or die "$ARGV[0]: $!";
    my $range = pack("s s x4 q q i x4", F_WRLCK, 0, 0, 0, 0);
    fcntl($lock, F_SETLKW, $range) or die "lock: $!";
    $| = 1; print "locked\n"; sleep 4' /var/lib/apt/lists/lock >"$scratch/holder.out" &
  holder=$!
  until [ -s "$scratch/holder.out" ]; do
    kill -0 "$holder" 2>/dev/null || fail "could not hold apt's lock"
    sleep 0.1
  done
  status=0
  PATH="$scratch/none-installed:$PATH" "$root/tools/install-deps.sh" >"$scratch/deps.log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || { tail -5 "$scratch/deps.log" >&2; fail "install-deps.sh while apt was busy: exit status $status"; }
  wait "$holder"
  grep -q 'waiting for perl' "$scratch/deps.log" || fail "install-deps.sh did not wait for the other apt"
else
  echo "check-install: install-deps.sh while apt is busy: skipped (needs root)"
fi
echo "install check: the README's lines ran from $prefix; nothing written there; the user's files survive uninstalling"
