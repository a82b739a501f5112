# A fresh Debian 12 root for the checks that need a machine with nothing on it (scripts/fresh-check.sh,
# scripts/package-check.sh), sourced by them. They set `src` (the project's folder), `work` (their build folder)
# and `root` (the root's folder in it) first. The minimal system made by debootstrap (minbase, plus make, which
# the README's commands start with) is cached as $work/base.tar and unpacked afresh for every check;
# FRESH_REBUILD=1 bootstraps anew, FRESH_MIRROR names another package mirror.
mirror=${FRESH_MIRROR:-http://deb.debian.org/debian}
suite=bookworm

mounted_under_root() { awk -v r="$root" '$2 == r || index($2, r "/") == 1' /proc/mounts | grep -q .; }
unmount_all() {
  local m
  # Deepest first; a lazy unmount for anything still busy.
  for m in $(awk -v r="$root" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/mounts | sort -r); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
}
remove_root() {
  unmount_all
  if mounted_under_root; then echo "refusing to remove $root: something is still mounted there" >&2; exit 1; fi
  # --one-file-system: never follow into a mount, whatever happens.
  rm -rf --one-file-system "$root"
}

# The start every check makes: the mounts taken down on every way out; with --clean (`make clean`) the root goes,
# never what is mounted in it, and nothing else is done; then root's rights, debootstrap, the build folder and the
# clock that `stamp` counts the report's seconds from.
begin_check() {
  local name=$1
  shift
  trap unmount_all EXIT
  if [ "${1:-}" = --clean ]; then
    remove_root
    exit 0
  fi
  [ "$(id -u)" -eq 0 ] || { echo "$name needs root (debootstrap, chroot and mounts)" >&2; exit 1; }
  bash "$src/scripts/install-deps.sh" debootstrap
  mkdir -p "$work"
  started=$(date +%s)
}
stamp() { echo "[$(( $(date +%s) - started ))s] $*"; }

# The minimal Debian 12 of $work/base.tar, made with debootstrap the first time (or with FRESH_REBUILD set).
make_base() {
  [ -s "$work/base.tar" ] && [ -z "${FRESH_REBUILD:-}" ] && return 0
  stamp "debootstrap $suite (minbase + make) from $mirror"
  remove_root
  debootstrap --variant=minbase --include=make "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap.log" >&2; exit 1; }
  cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror $suite main
deb $mirror $suite-updates main
deb ${mirror%/debian}/debian-security $suite-security main
SOURCES
  rm -f "$root"/var/cache/apt/archives/*.deb
  tar -C "$root" -cf "$work/base.tar.new" . && mv "$work/base.tar.new" "$work/base.tar"
}

# $root as base.tar has it, with this machine's name servers and local certificate authorities.
unpack_root() {
  stamp "unpacking a fresh root"
  remove_root
  mkdir -p "$root"
  tar -C "$root" -xf "$work/base.tar"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # The network as this machine sees it: certificate authorities it was given locally (a proxy of the workplace's,
  # say) go into the fresh system's own local folder, taken in when its packages install ca-certificates, so that
  # npm's https registry answers there as here.
  if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  fi
}

# The kernel's file systems a chroot's programs need; unmount_all takes them down again.
mount_system() {
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
}
