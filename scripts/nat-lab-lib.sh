# Pieces of the NAT lab, sourced by the lab's case scripts: an "internet"
# (one bridge) with a relay server, and homes each behind a router doing
# NAT with nftables. Every namespace is made here, named after this
# process, and removed by lab_teardown (set as the EXIT, INT and TERM
# trap by lab_init), so a failure or a signal leaves nothing behind.
# Addresses come only from 198.18.0.0/15, the range kept for network test
# labs: the internet is 198.18.0.0/24, home N is 198.19.N.0/24. No
# namespace has a link to the machine's own, so nothing can leave it.
#
# Functions:
#   lab_init                     names, the trap, the work folder $LAB_DIR
#   lab_internet                 the bridge and the relay server (198.18.0.1)
#   lab_home N cone|symmetric    router rN (WAN 198.18.0.1N) and home hN (198.19.N.2)
#   lab_miniupnpd N [upnp]       router N grants port mappings (UPnP and NAT-PMP,
#                                or UPnP alone)
#   lab_meet                     the meeting point (198.18.0.1:41831), handing out
#                                logins to the relay by the shared secret
#   lab_in NAME CMD...           runs CMD in namespace NAME (inet, rN, hN)
#   lab_turn_url NAME            a relay login valid for 10 minutes
#   lab_meet_play HOSTNS JOINNS  two zelkar-sim peers meet by code with only
#                                --meet, play 3000 ticks; the same hashes
#   lab_connect_runs PATH HOSTNS JOINNS
#                                NAT_LAB_CONNECT_RUNS more short meetings, each
#                                over PATH; the median time to connect
#   lab_teardown

LAB_SECRET=lab-relay-secret
LAB_TICKS=3000

lab_init() {
  LAB_ID="zl$BASHPID"
  LAB_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zelkar-nat-lab.XXXXXX")
  LAB_PIDS=()
  LAB_NS=()
  trap lab_teardown EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

lab_teardown() {
  local p ns i
  trap - EXIT INT TERM
  set +e # everything is torn down, whatever fails on the way
  for p in "${LAB_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${LAB_PIDS[@]}"; do
    for ((i = 0; i < 20; ++i)); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  for ns in "${LAB_NS[@]}"; do
    # Whatever still runs in a namespace goes with it.
    ip netns pids "$ns" 2>/dev/null | xargs -r kill -9 2>/dev/null
    ip netns del "$ns" 2>/dev/null
  done
  [ -n "${LAB_KEEP:-}" ] || rm -rf "$LAB_DIR"
}

lab_ns() {
  ip netns add "$LAB_ID-$1"
  LAB_NS+=("$LAB_ID-$1")
  ip -n "$LAB_ID-$1" link set lo up
}

lab_in() {
  local ns=$1
  shift
  ip netns exec "$LAB_ID-$ns" "$@"
}

lab_internet() {
  lab_ns inet
  lab_in inet ip link add br0 type bridge
  lab_in inet ip addr add 198.18.0.1/24 dev br0
  # A second address: the STUN responder's alternate.
  lab_in inet ip addr add 198.18.0.2/24 dev br0
  lab_in inet ip link set br0 up
  lab_in inet turnserver --listening-ip=198.18.0.1 --listening-ip=198.18.0.2 \
    --relay-ip=198.18.0.1 --listening-port=3478 --use-auth-secret \
    --static-auth-secret="$LAB_SECRET" --realm=zelkar.lab --no-cli --no-tls --no-dtls \
    --no-tcp --no-tcp-relay --db="$LAB_DIR/turndb" --log-file=stdout \
    --pidfile="$LAB_DIR/turn.pid" >"$LAB_DIR/turn.log" 2>&1 &
  LAB_PIDS+=($!)
  # A STUN responder that can answer from its other address and port,
  # which a router asks to learn whether its WAN address is reachable
  # from outside before it grants mappings.
  lab_in inet scripts/nat-lab-stun 198.18.0.1 198.18.0.2 3480 >"$LAB_DIR/stun.log" 2>&1 &
  LAB_PIDS+=($!)
}

# lab_home N MODE: a router whose masquerade keeps the source port
# (endpoint-independent: "cone") or picks a new random one for every
# destination ("symmetric"), dropping unsolicited traffic from outside
# either way, like a home router.
lab_home() {
  local n=$1 mode=$2 random=""
  [ "$mode" = symmetric ] && random=" fully-random"
  lab_ns "r$n"
  lab_ns "h$n"
  lab_in inet ip link add "wan$n" type veth peer name wan netns "$LAB_ID-r$n"
  lab_in inet ip link set "wan$n" master br0 up
  lab_in "r$n" ip addr add "198.18.0.1$n/24" dev wan
  lab_in "r$n" ip link set wan up
  lab_in "r$n" ip link add lan type veth peer name eth0 netns "$LAB_ID-h$n"
  lab_in "r$n" ip addr add "198.19.$n.1/24" dev lan
  lab_in "r$n" ip link set lan up
  lab_in "r$n" sysctl -qw net.ipv4.ip_forward=1
  lab_in "h$n" ip addr add "198.19.$n.2/24" dev eth0
  lab_in "h$n" ip link set eth0 up
  lab_in "h$n" ip route add default via "198.19.$n.1"
  lab_in "r$n" nft -f - <<NFT
table ip home {
  chain postrouting { type nat hook postrouting priority 100; oifname "wan" masquerade$random; }
  chain forward {
    type filter hook forward priority 0; policy drop;
    ct state established,related accept
    iifname "lan" accept
    ct status dnat accept
  }
}
NFT
}

# lab_miniupnpd N: router N answers UPnP-IGD and NAT-PMP on its LAN side
# and forwards the ports its home asks for. It learns by STUN (from the
# relay server) that its WAN address is public, as it is in the lab.
lab_miniupnpd() {
  local n=$1 natpmp=yes
  [ "${2:-}" = upnp ] && natpmp=no
  lab_in "r$n" nft -f - <<NFT
table inet filter {
  chain forward { type filter hook forward priority 0; policy accept; jump miniupnpd; }
  chain miniupnpd { }
}
table inet nat {
  chain prerouting { type nat hook prerouting priority -100; policy accept; jump prerouting_miniupnpd; }
  chain postrouting { type nat hook postrouting priority 100; policy accept; jump postrouting_miniupnpd; }
  chain prerouting_miniupnpd { }
  chain postrouting_miniupnpd { }
}
NFT
  cat >"$LAB_DIR/miniupnpd-$n.conf" <<CONF
ext_ifname=wan
listening_ip=lan
http_port=0
enable_natpmp=$natpmp
enable_upnp=yes
secure_mode=yes
system_uptime=no
ext_perform_stun=yes
ext_stun_host=198.18.0.1
ext_stun_port=3480
lease_file=$LAB_DIR/miniupnpd-$n.leases
upnp_table_name=filter
upnp_nat_table_name=nat
upnp_forward_chain=miniupnpd
upnp_nat_chain=prerouting_miniupnpd
upnp_nat_postrouting_chain=postrouting_miniupnpd
uuid=8d0b8a36-0c6c-4f5e-9a7e-00000000000$n
allow 1024-65535 198.19.$n.0/24 1024-65535
deny 0-65535 0.0.0.0/0 0-65535
CONF
  lab_in "r$n" miniupnpd -d -f "$LAB_DIR/miniupnpd-$n.conf" -P "$LAB_DIR/miniupnpd-$n.pid" \
    >"$LAB_DIR/miniupnpd-$n.log" 2>&1 &
  LAB_PIDS+=($!)
}

lab_meet() {
  # The secret reaches the meeting point in a file only root can read,
  # never on its command line.
  (umask 077 && printf '%s\n' "$LAB_SECRET" >"$LAB_DIR/relay-secret")
  lab_in inet "$LAB_MEET" --listen 198.18.0.1:41831 --relay 198.18.0.1:3478 \
    --relay-secret-file "$LAB_DIR/relay-secret" </dev/null >/dev/null 2>"$LAB_DIR/meet.log" &
  LAB_PIDS+=($!)
}

# lab_meet_play HOSTNS JOINNS: the host registers, the joiner joins by the
# code the host prints; both with --meet alone, so the meeting code is the
# session code too.
lab_meet_play() {
  local code
  lab_in "$1" timeout 120 "$LAB_SIM" --host 0 --meet 198.18.0.1 --script "$LAB_DIR/host.zsim" \
    --dump hash </dev/null >"$LAB_DIR/host.out" 2>"$LAB_DIR/host.err" &
  LAB_HOST_PID=$!
  LAB_PIDS+=($LAB_HOST_PID)
  code=$(lab_wait_line "$LAB_DIR/host.err" 'meeting code' 10 | sed -n 's/.*meeting code \([A-Z0-9]*\) .*/\1/p')
  lab_join "$2" --join "$code" --meet 198.18.0.1
}

lab_connect_runs() {
  local n times=() ms
  [ "${NAT_LAB_CONNECT_RUNS:-0}" -gt 0 ] || return 0
  local saved=$LAB_TICKS
  LAB_TICKS=100
  lab_scripts
  for ((n = 0; n < NAT_LAB_CONNECT_RUNS; ++n)); do
    lab_meet_play "$2" "$3"
    grep -q "connected ($1," "$LAB_DIR/join.err" || {
      echo "nat-lab: run $n did not connect $1" >&2
      return 1
    }
    ms=$(sed -n 's/.*connected (.*) in \([0-9]*\) ms$/\1/p' "$LAB_DIR/join.err")
    times+=("$ms")
  done
  LAB_TICKS=$saved
  echo "nat-lab: $1: median of ${#times[@]} connects" \
    "$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }') ms" \
    "(${times[*]})"
}

lab_turn_url() {
  local user pass
  user="$(($(date +%s) + 600)):$1"
  pass=$(printf '%s' "$user" | openssl dgst -sha1 -hmac "$LAB_SECRET" -binary | base64)
  echo "turn://$user:$pass@198.18.0.1:3478"
}

# The two sides' scripts: LAB_TICKS ticks of a match with keys on both
# sides (thrust, turn, fire), so that both players' inputs cross the path.
lab_scripts() {
  local t host join
  host="seed 11"$'\n'"config 1 10 0"$'\n'"start random"$'\n'
  join="config 1 10 0"$'\n'
  for ((t = 0; t < LAB_TICKS; t += 100)); do
    host+="down 68"$'\n'"tick 30"$'\n'"up 68"$'\n'"down 88"$'\n'"tick 20"$'\n'"up 88"$'\n'"tick 50"$'\n'
    join+="tick 40"$'\n'"down 100"$'\n'"tick 30"$'\n'"up 100"$'\n'"down 98"$'\n'"tick 30"$'\n'"up 98"$'\n'
  done
  printf '%s' "$host" >"$LAB_DIR/host.zsim"
  printf '%s' "$join" >"$LAB_DIR/join.zsim"
}

# lab_host NS ARGS...: the host in the background (bounded by timeout).
lab_host() {
  local ns=$1
  shift
  lab_in "$ns" timeout 120 "$LAB_SIM" --host 41830 --code LAB --script "$LAB_DIR/host.zsim" \
    --dump hash "$@" >"$LAB_DIR/host.out" 2>"$LAB_DIR/host.err" &
  LAB_HOST_PID=$!
  LAB_PIDS+=($LAB_HOST_PID)
}

# lab_wait_line FILE REGEX SECONDS: prints the first line matching, or
# fails when none comes in time.
lab_wait_line() {
  local i
  for ((i = 0; i < $3 * 10; ++i)); do
    if grep -m1 -E "$2" "$1" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  echo "nat-lab: no \"$2\" in $1 within $3 s" >&2
  return 1
}

# lab_join NS ARGS...: the joiner in the foreground, then the host's end;
# both must exit 0 with the same LAB_TICKS or more hash lines.
lab_join() {
  local ns=$1 rcj=0 rch=0
  shift
  # Through a meeting point the meeting code is the session code.
  local code=(--code LAB)
  [[ " $* " == *" --meet "* ]] && code=()
  lab_in "$ns" timeout 120 "$LAB_SIM" "${code[@]}" --script "$LAB_DIR/join.zsim" --dump hash "$@" \
    >"$LAB_DIR/join.out" 2>"$LAB_DIR/join.err" || rcj=$?
  wait "$LAB_HOST_PID" || rch=$?
  if [ $rcj -ne 0 ] || [ $rch -ne 0 ]; then
    echo "nat-lab: host exit $rch, joiner exit $rcj" >&2
    sed 's/^/  host: /' "$LAB_DIR/host.err" >&2
    sed 's/^/  join: /' "$LAB_DIR/join.err" >&2
    return 1
  fi
  if ! cmp -s "$LAB_DIR/host.out" "$LAB_DIR/join.out"; then
    echo "nat-lab: the two sides' hashes differ" >&2
    return 1
  fi
  local lines
  lines=$(wc -l <"$LAB_DIR/host.out")
  if [ "$lines" -lt "$LAB_TICKS" ]; then
    echo "nat-lab: only $lines confirmed ticks" >&2
    return 1
  fi
  LAB_CONFIRMED=$lines
}

# lab_report CASE PATH: one line per case for the lab's summary.
lab_report() {
  local connect rtt
  connect=$(grep -m1 -oE 'connected (after [0-9]+|\(.*\) in [0-9]+) ms' "$LAB_DIR/join.err" |
    grep -oE '[0-9]+ ms$' | grep -oE '[0-9]+')
  rtt=$(grep -m1 -oE 'round trip [0-9]+ ms' "$LAB_DIR/join.err" | grep -oE '[0-9]+')
  echo "nat-lab: $1: $2, connected in ${connect:-?} ms, round trip ${rtt:-?} ms," \
    "$LAB_CONFIRMED ticks with the same hashes"
  grep -h -E 'round trip|UDP bytes sent' "$LAB_DIR/host.err" "$LAB_DIR/join.err" |
    sed 's/^zelkar-sim: /  /'
}
