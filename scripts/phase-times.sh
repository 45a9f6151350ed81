# Sourced by scripts/test.sh: `phase NAME command...` configures the command's
# preset when needed, runs it, and adds its wall and CPU seconds (of all child
# processes) to NAME; `phase_report` prints the sums.
declare -A _phase_wall _phase_cpu
_phase_order=()
# User and system time of this shell and its finished children, in seconds.
_cpu_now() { awk -v hz="$(getconf CLK_TCK)" '{sub(/^.*\) /, ""); print ($12+$13+$14+$15)/hz}' /proc/$$/stat; }
phase() {
  local name=$1; shift
  # A build preset needs its configure step first; it is counted with the build.
  if [ "$1 $2" = "cmake --build" ]; then
    local preset
    preset=$(printf '%s\n' "$@" | grep -A1 -x -- --preset | tail -1)
    set -- bash -c "cmake --preset $preset >/dev/null && exec \"\$@\"" _ "$@"
  fi
  local c0 w0 c1 w1
  c0=$(_cpu_now); w0=$(date +%s.%N)
  "$@"
  c1=$(_cpu_now); w1=$(date +%s.%N)
  [ -n "${_phase_wall[$name]+x}" ] || { _phase_order+=("$name"); _phase_wall[$name]=0; _phase_cpu[$name]=0; }
  _phase_wall[$name]=$(awk -v a="${_phase_wall[$name]}" -v b="$w0" -v c="$w1" 'BEGIN{printf "%.1f", a+c-b}')
  _phase_cpu[$name]=$(awk -v a="${_phase_cpu[$name]}" -v b="$c0" -v c="$c1" 'BEGIN{printf "%.1f", a+c-b}')
}
phase_report() {
  local n tw=0 tc=0
  echo "phase times (CPU seconds of all processes, wall seconds):"
  for n in "${_phase_order[@]}"; do
    printf '  %-16s cpu %8s s   wall %7s s\n' "$n" "${_phase_cpu[$n]}" "${_phase_wall[$n]}"
    tw=$(awk -v a="$tw" -v b="${_phase_wall[$n]}" 'BEGIN{printf "%.1f", a+b}')
    tc=$(awk -v a="$tc" -v b="${_phase_cpu[$n]}" 'BEGIN{printf "%.1f", a+b}')
  done
  printf '  %-16s cpu %8s s   wall %7s s\n' "total" "$tc" "$tw"
}
