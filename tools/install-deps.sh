#!/usr/bin/env bash
# Installs the Debian 12 packages trackmill needs to build, test and run. With every one installed there is nothing
# to do and no root is needed; otherwise apt-get runs as root (through sudo when run as another user), and without
# root or sudo the script says which packages are missing and how to install them. While another apt (the daily
# update, a software centre) holds apt's locks, it waits for them, at most 10 minutes.
set -euo pipefail

# Build: compiler, CMake, pkg-config; git and clang-format for the style check; clang with its libFuzzer runtime for
# the fuzz targets.
# Tests and benchmarks: GoogleTest with its mocks, Google Benchmark (only with -DTRACKMILL_BENCH=ON).
# Libraries: FreeType and fontconfig with the two faces the program asks for, libjpeg (pictures), libpng (screen
# dumps), SDL2 (windows and sound), libcdio and libcddb (CDs and the CD database), libXdamage (the launch probe),
# libsoxr (the rs resampler).
# Xvfb, xdotool and x11-utils (xwininfo): the tests that show real windows on a private X server, type into them
# and look at their stacking; openbox: those that move and size windows under a window manager as well.
# desktop-file-utils: the install check validates the desktop entry.
# Programs run by trackmill and its tools: lame (MP3), sox (the demo CD and the fixtures), espeak-ng (the demo CD and
# the speech fixtures).
packages=(
  build-essential cmake pkg-config git clang-format clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-zenhei
  libjpeg-dev libpng-dev libsdl2-dev libxdamage-dev xvfb xdotool x11-utils openbox desktop-file-utils
  libcdio-dev libcddb2-dev libsoxr-dev
  lame sox espeak-ng
)

declare -A installed=()
while read -r name state; do
  if [ "$state" = installed ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
  if [ -z "${installed[$package]:-}" ]; then missing+=("$package"); fi
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package trackmill needs is installed"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then exec sudo "$0" "$@"; fi
  script=$(realpath "$0")
  cat >&2 <<EOF
install-deps: these packages are missing: ${missing[*]}
Installing them takes root, and sudo is not installed. Run this script as root, with root's password:
    su -c '$script'
or ask the machine's administrator to install them:
    apt-get install --no-install-recommends ${missing[*]}
EOF
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
lock_wait=600
deadline=$((SECONDS + lock_wait))
# apt-get waits for dpkg's lock itself (DPkg::Lock::Timeout), not for those of the package lists and the download
# cache: the script waits while any of them is held.
apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# The programs holding one of apt's locks, "name (process id)" a line; nothing while all are free.
apt_lock_holders() {
  lslocks --noheadings --output PID,COMMAND,PATH 2>/dev/null |
    awk -v locks="${apt_locks[*]}" 'BEGIN { split(locks, names, " "); for (i in names) held[names[i]] = 1 }
      ($3 in held) { print $2 " (" $1 ")" }' | sort -u
}

wait_for_apt() {
  local holders told=""
  while holders=$(apt_lock_holders) && [ -n "$holders" ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "install-deps: apt is still busy after $lock_wait seconds: $(echo $holders)" >&2
      exit 1
    fi
    if [ "$holders" != "$told" ]; then
      echo "install-deps: waiting for $(echo $holders) to finish with apt ..." >&2
      told=$holders
    fi
    sleep 2
  done
}

run_apt_get() {
  local status
  while true; do
    wait_for_apt
    status=0
    apt-get -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 0)) "$@" || status=$?
    if [ "$status" -eq 0 ]; then return 0; fi
    # Another apt took a lock between the look and the start: wait for it and run again.
    if [ "$SECONDS" -lt "$deadline" ] && [ -n "$(apt_lock_holders)" ]; then continue; fi
    exit "$status"
  done
}

run_apt_get update
run_apt_get install -y --no-install-recommends "${packages[@]}"
