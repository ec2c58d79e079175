#!/usr/bin/env bash
# What the Orca screen reader says while the program is driven with real keys.
#   tools/orca-capture.sh BUILD_DIR OUT_FILE [DISPLAY_NUMBER]
# Runs the program of BUILD_DIR on a fresh database (three operators, login
# 超级用户 / 8888, two more card types, one member) under Xvfb, openbox and Orca with a silent speech server,
# and writes Orca's utterances of five walks to OUT_FILE:
#   1. the login: the operator list with the arrows, Tab to the password, 8888, Enter;
#   2. 会员信息 opened from the menu, its member-type list moved with the arrows,
#      then opened and an entry taken from the popup;
#   3. a member's card typed in 请输入会员卡号： and Enter;
#   4. 会员交费 of that member: an amount, no receipt, 确定;
#   5. the walk-in customer loaded, 添加消费 opened and walked with Tab.
# Needs: orca speech-dispatcher at-spi2-core dbus-x11 python3-pyatspi xvfb openbox xdotool sqlcipher.
set -euo pipefail

build=$(cd "${1:?build folder}" && pwd)
out=$(realpath -m "${2:?output file}")
display=${3:-15}

if [ -z "${ORCA_CAPTURE_INNER:-}" ]; then
  for tool in orca xvfb-run openbox xdotool dbus-run-session sqlcipher script; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
  done
  work=$(mktemp -d /tmp/orca-capture.XXXXXX)
  mkdir -p "$work/prog" "$work/home/.config/speech-dispatcher" "$work/run" "$work/orca"
  chmod 700 "$work/run"
  cp "$build/qmsvkr" "$work/prog/"
  "$build/qmsvkr-install" "$work/prog" --db-key orcacapture --admin-password 8888 >/dev/null
  db=$(find "$work/prog" -name '*.qxd' | head -1)
  sqlcipher "$db" >/dev/null <<'SQL'
PRAGMA key='orcacapture';
insert into [操作人员] ([操作人员],[操作密码],[签单额度]) values('张三','',0),('李四','',0);
insert into [会员卡信息] ([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注])
  values('金卡',1000,1000,0.8,0.9,0,''),('银卡',500,500,0.9,0.95,0,'');
insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[会员生日],[卡内余额],[禁用])
  values('20240001','王小明','金卡','05-06',323.56,0);
SQL
  # Speech goes to the dummy output module: nothing is heard, Orca logs every utterance.
  cat > "$work/home/.config/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" ORCA_CAPTURE_INNER="$work"
  xvfb-run -n "$display" -s "-screen 0 1366x768x24" dbus-run-session -- "$0" "$build" "$out" "$display"
  echo "log: $work/orca.log"
  exit 0
fi

work=$ORCA_CAPTURE_INNER
log="$work/orca.log"
openbox >/dev/null 2>&1 &
openbox_pid=$!
sleep 1
# Orca writes its debug file line by line only to a terminal: a pseudo-terminal
# of script(1) stands for it, so each utterance is in the log when spoken.
script -qfc "orca -u '$work/orca' --debug-file /dev/tty" "$log" >/dev/null 2>&1 &
orca_pid=$!
for _ in $(seq 60); do
  grep -q "SPEECH OUTPUT" "$log" 2>/dev/null && break
  sleep 0.5
done
sleep 2

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$work/prog/qmsvkr" >"$work/program.log" 2>&1 &
prog_pid=$!
# Ready when Orca has told the login window.
for _ in $(seq 120); do
  grep -a "SPEECH OUTPUT" "$log" | grep -q "欢迎使用" && break
  sleep 0.5
done
sleep 2

: >"$out"
mark=0
said() { grep -a "SPEECH OUTPUT" "$log" | tail -n +"$((mark + 1))"; }
section() {
  said >>"$out" || true
  mark=$(grep -ac "SPEECH OUTPUT" "$log" || true)
  echo "== $1" >>"$out"
}
key() { xdotool key --delay 120 "$@"; sleep 1.2; }
# Presses KEY (Tab unless given) until Orca tells TEXT, at most N times;
# none when it just did.
tab_to() {
  local text=$1 n=${2:-40} press=${3:-Tab} before told
  told=$(grep -a "SPEECH OUTPUT" "$log" | tail -1)
  [[ $told == *"$text"* ]] && return 0
  for _ in $(seq "$n"); do
    before=$(grep -ac "SPEECH OUTPUT" "$log" || true)
    key "$press"
    for _ in 1 2 3 4; do
      told=$(grep -a "SPEECH OUTPUT" "$log" | tail -n +"$((before + 1))")
      [[ $told == *"$text"* ]] && return 0
      sleep 0.5
    done
  done
  echo "(not reached: $text)" >>"$out"
  return 1
}
back_to_list() { tab_to "combo box" 4 shift+Tab; }

section "1 login: 操作人员 with the arrows, Tab to 用户密码, 8888, Enter"
# Choosing an operator moves on to the password.
tab_to "combo box" 6
key Down
back_to_list
key Down
back_to_list
key Up
back_to_list
key Home
tab_to "password text" 4
xdotool type --delay 250 8888
sleep 1
key Return
sleep 4

section "2 会员信息 from the menu, its member-type list with the arrows and opened"
key alt
key Down
key Return
sleep 3
if tab_to "combo box" 25; then
  key Down
  key Down
  key Up
  # The popup list: opened, moved in, an entry taken.
  key alt+Down
  key Down
  key Return
fi
key Escape
sleep 2

section "3 a member's card in 请输入会员卡号： and Enter"
at_card=
if tab_to "请输入会员卡号" 40; then
  xdotool type --delay 150 20240001
  key Return
  sleep 3
  # The look-up leaves the focus in the card edit.
  at_card=1
fi

section "4 会员交费 of that member: 100 paid, no receipt, 确定"
# Only this walk leaves the card edit; the walk-in walk below comes back to it.
if tab_to "page tab" 20 && key Right && tab_to "会员交费 push button" 6; then
  key space
  sleep 2
  xdotool type --delay 150 100
  sleep 1
  if tab_to "打印小票" 10; then
    key space
    tab_to "确定" 4 && key space
  fi
  sleep 3
  # Back to 会员消费, where the walk-in walk finds 添加消费.
  tab_to "page tab" 4 shift+Tab && key Left
fi
at_card=

section "5 the walk-in customer, 添加消费 walked with Tab"
if [ -n "$at_card" ] || tab_to "请输入会员卡号" 40; then
  xdotool type --delay 150 00000
  key Return
  sleep 2
fi
if tab_to "添加消费" 60; then
  key space
  sleep 3
  for _ in $(seq 30); do key Tab; done
fi
key Escape
section "end"

kill "$prog_pid" "$orca_pid" "$openbox_pid" 2>/dev/null || true
wait "$prog_pid" "$orca_pid" "$openbox_pid" 2>/dev/null || true
