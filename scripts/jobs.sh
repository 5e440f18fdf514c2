# Sourced by the scripts: sets lh_jobs, how many processes to run at once: LH_JOBS when it is
# set, else the cores this process may use (nproc reads the affinity mask, so taskset and a CI
# runner's slice are obeyed, where the machine's core count would not be). A bad LH_JOBS stops
# the script that sourced this.
if [ -n "${LH_JOBS:-}" ]; then
  case $LH_JOBS in
    *[!0-9]*|0*) echo "LH_JOBS='$LH_JOBS' is not a whole number of processes from 1 up" >&2; exit 2 ;;
  esac
  lh_jobs=$LH_JOBS
else
  lh_jobs=$(nproc)
fi
