#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tries the README's commands the way a new player meets them: on a pristine Debian 12 (a
# minimal debootstrap from the same package registry as this machine's apt), with a clone of
# this repository's committed HEAD. A machine that already has every package cannot hide a
# missing one here.
#
#   bash scripts/fresh-check.sh [--display] [--readme] [--test] [--web] [--base-tar FILE]
#
# Always: `bash scripts/play.sh --version` (sets up, builds, prints the version, no display).
#   --display   then starts the game on a virtual display and waits for its window
#   --readme    then the README's other commands: the installer's folder and the Debian package
#   --test      then the test command, `bash scripts/test.sh`
#   --web       then `bash scripts/play-web.sh`: once it serves the page, headless Chromium plays
#               a recorded game there to a saved score, reloads and finds it in High Score, and
#               hears the sound (tests/web's page_face and page_sound, pointed at that server);
#               then `bash scripts/package-web.sh` makes the static folder and its zip
#   --base-tar  keeps the bare Debian as FILE and starts from it next time (saves the download)
#   --rev REV   checks that commit instead of HEAD
#
# Runs as root. The pristine system gets its own mounts in a private mount namespace, so they
# vanish with the check, and never the machine's /dev: debootstrap makes the few device nodes
# it needs. The tree is deleted only once /proc/mounts shows nothing mounted inside it, and
# then without crossing into another file system.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

display=0 readme=0 tests=0 web=0 base_tar="" rev=HEAD
while [ $# -gt 0 ]; do
  case "$1" in
    --display) display=1 ;;
    --readme) readme=1 ;;
    --test) tests=1 ;;
    --web) web=1 ;;
    --base-tar) base_tar=$2; shift ;;
    --rev) rev=$2; shift ;;
    *) echo "fresh-check: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check: must run as root (debootstrap and chroot)" >&2
  exit 2
fi

# The same registry as this machine's apt: the first Debian source it lists.
mirror=$(grep -hsE '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | grep -v security | head -n1 || true)
[ -n "$mirror" ] || mirror=$(grep -hsE '^deb ' /etc/apt/sources.list | awk '{print $2}' | head -n1 || true)
mirror=${mirror:-http://deb.debian.org/debian}

command -v debootstrap >/dev/null || {
  echo "fresh-check: installing debootstrap"
  apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null
}

work=$(mktemp -d /var/tmp/emberquiver-fresh.XXXXXX)
target=$work/root

mounted_inside() { awk -v t="$target" '$2 == t || index($2, t "/") == 1' /proc/mounts; }
cleanup() {
  local status=$?
  # Anything still running from inside the tree goes first.
  for proc in /proc/[0-9]*; do
    if [ "$(readlink "$proc/root" 2>/dev/null)" = "$target" ]; then
      kill -9 "${proc#/proc/}" 2>/dev/null || true
    fi
  done
  if [ -n "$(mounted_inside)" ]; then
    echo "fresh-check: still mounted inside $target, left in place:" >&2
    mounted_inside >&2
  else
    rm -rf --one-file-system "$work"
  fi
  exit $status
}
trap cleanup EXIT

started=$SECONDS
if [ -n "$base_tar" ] && [ -f "$base_tar" ]; then
  mkdir -p "$target"
  tar -xpf "$base_tar" -C "$target"
  echo "fresh-check: bare Debian 12 unpacked from $base_tar"
else
  echo "fresh-check: debootstrap bookworm (minbase) from $mirror"
  if ! debootstrap --variant=minbase bookworm "$target" "$mirror" > "$work/debootstrap.log" 2>&1; then
    tail -n 20 "$work/debootstrap.log" >&2
    exit 1
  fi
  if [ -n "$base_tar" ]; then tar -cpf "$base_tar" -C "$target" .; fi
  echo "fresh-check: bare Debian 12 in $((SECONDS - started)) s"
fi
for node in null zero full random urandom tty; do
  [ -c "$target/dev/$node" ] || { echo "fresh-check: debootstrap made no /dev/$node" >&2; exit 1; }
done

# The machine's view of the registry (its sources and their settings), its name server, and
# the repository as a new player clones it.
cp /etc/resolv.conf "$target/etc/resolv.conf"
# The machine's certificate authorities, for npm (the web step's test tools) behind a proxy
# that the machine trusts; apt keeps its own.
if [ -f /etc/ssl/certs/ca-certificates.crt ]; then cp /etc/ssl/certs/ca-certificates.crt "$target/root/machine-ca.crt"; fi
if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null || [ -f /etc/apt/sources.list ]; then
  rm -f "$target/etc/apt/sources.list"  # the machine's own list takes its place
fi
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list \
         /etc/apt/apt.conf.d/*; do
  if [ -f "$f" ] && [ ! -e "$target$f" ]; then cp "$f" "$target$f"; fi
done
commit=$(git -C "$repo" rev-parse --verify "$rev^{commit}")
git clone -q "$repo" "$target/root/emberquiver"
git -C "$target/root/emberquiver" checkout -q "$commit"
echo "fresh-check: cloned ${commit:0:7}"

# One command inside the pristine system, in its own mount namespace: proc and a new pty
# instance are mounted there and nowhere else.
inside() {
  unshare --mount --propagation private -- /bin/bash -s "$target" "$1" <<'INSIDE'
set -euo pipefail
target=$1 command=$2
mount -t proc proc "$target/proc"
mkdir -p "$target/dev/pts" "$target/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$target/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$target/dev/shm"  # a browser's shared memory, as on any Debian
exec chroot "$target" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c "cd /root/emberquiver && $command"
INSIDE
}

step() {
  local name=$1 command=$2 began=$SECONDS
  echo "fresh-check: $name: $command"
  if ! inside "$command" > "$work/$name.log" 2>&1; then
    echo "fresh-check: FAILED after $((SECONDS - began)) s: $command" >&2
    tail -n 40 "$work/$name.log" >&2
    exit 1
  fi
  echo "fresh-check: $name passed in $((SECONDS - began)) s"
  # The web step's evidence: the address served, the browser tests' tally, the zip.
  if [ "$name" = web ]; then grep -E '^# (tests|pass|fail) |^http://|emberquiver-web\.zip' "$work/$name.log" || true; fi
}

step play 'bash scripts/play.sh --version | tee /root/version.txt && grep -q "^Emberquiver [0-9]" /root/version.txt'
sed -n 1p "$target/root/version.txt"

if [ $display -eq 1 ]; then
  # The window itself: a fresh machine must have what shows it (Qt's platform plugins, fonts).
  step display 'DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb xdotool >/dev/null
    Xvfb :77 -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!
    export DISPLAY=:77 SDL_AUDIODRIVER=dummy
    bash scripts/play.sh >/root/game.log 2>&1 & game=$!
    found=0
    for _ in $(seq 60); do
      if xdotool search --onlyvisible --name "^Emberquiver" >/dev/null 2>&1; then found=1; break; fi
      kill -0 $game 2>/dev/null || break
      sleep 1
    done
    kill $game $xvfb 2>/dev/null || true
    cat /root/game.log
    [ $found -eq 1 ]'
fi

if [ $readme -eq 1 ]; then
  step installer 'test -x build/installer/setup && build/installer/setup --version'
  step package 'bash scripts/setup-deps.sh --package
    cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF >/dev/null
    cmake --build build-deb -j"$(nproc)" >/dev/null
    (cd build-deb && cpack -G DEB)
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./build-deb/emberquiver_*_amd64.deb >/dev/null
    /usr/games/emberquiver --version'
fi

if [ $web -eq 1 ]; then
  # The player's web command as it stands in the README, then a browser pointed at what it
  # serves. The build takes minutes: the wait ends when the address is printed or the
  # command has died.
  # (The cd first: `inside` joins it to the command with &&, and a command sent to the
  # background would take it along into its own subshell.)
  step web 'set -e
    cd /root/emberquiver
    if [ -f /root/machine-ca.crt ]; then export NODE_EXTRA_CA_CERTS=/root/machine-ca.crt npm_config_cafile=/root/machine-ca.crt; fi
    bash scripts/play-web.sh --port 8765 >/root/web.log 2>&1 & server=$!
    for _ in $(seq 3600); do
      grep -q "http://127.0.0.1:8765/" /root/web.log && break
      kill -0 $server 2>/dev/null || break
      sleep 1
    done
    cat /root/web.log | tail -n 5
    grep -q "http://127.0.0.1:8765/" /root/web.log
    bash scripts/web-node-modules.sh
    status=0
    EMBERQUIVER_WEB_URL=http://127.0.0.1:8765/ node --test tests/web/page_face.test.mjs tests/web/page_sound.test.mjs || status=1
    kill $server
    [ $status -eq 0 ]
    bash scripts/package-web.sh
    ls -l build-web/*.zip'
fi

if [ $tests -eq 1 ]; then
  step test 'bash scripts/test.sh'
fi
echo "fresh-check: all passed in $((SECONDS - started)) s"
