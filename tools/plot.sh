#!/usr/bin/env bash
# tools/plot.sh [VELNOR_TABLE [DIR]]: draws the README's figures as SVG from
# velnor-table's output (default build/velnor-table, into docs/), with the
# sample asteroids of the introduction of the velnor beside it:
#   energies.svg  megatons per charge to vaporize, melt and fragment the body,
#                 and the band of impact energy from 11.2 to 40 km/s, against
#                 the diameter, with the sample asteroids marked;
#   crater.svg    crater radius and depth, and the dust layer's thickness.
# Needs gnuplot (Debian's gnuplot-nox).
set -euo pipefail
cd "$(dirname "$0")/.."
table=${1:-build/velnor-table}
velnor=$(realpath "$(dirname "$table")/velnor")
out=${2:-docs}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 10 m to 1000 km, five points a decade and more.
"$table" --from 10 --to 1e6 --steps 301 --format tsv >"$work/sweep.tsv"

# The sample asteroids as velnor's introduction lists them, "   NAME   d =
# WORD meters": the diameter in metres, then the name without its remark
# ("Ceres  - Largest Asteroid -" is Ceres).
(cd "$work" && "$velnor" </dev/null >intro.txt)
awk -F ' d = ' '/ d = .* meters$/ {
  name = $1
  sub(/ +- .*/, "", name)
  sub(/^ +/, "", name)
  sub(/ +$/, "", name)
  split($2, word, " ")
  print word[1] "\t" name
}' "$work/intro.txt" >"$work/names.tsv"
[ -s "$work/names.tsv" ] || {
  echo "plot.sh: no sample asteroids in the introduction of $velnor" >&2
  exit 1
}
# shellcheck disable=SC2046 # the diameters are words
"$table" --format tsv $(cut -f1 "$work/names.tsv") >"$work/samples.tsv"
# The samples' rows with their names beside them, for the labels.
tail -n +2 "$work/samples.tsv" | paste - <(cut -f2 "$work/names.tsv") >"$work/labelled.tsv"
header=$(head -n 1 "$work/samples.tsv")
printf '%s\tname\n' "$header" | cat - "$work/labelled.tsv" >"$work/samples.tsv"

gnuplot <<EOF
set datafile separator tab
set datafile columnheaders
set terminal svg size 820,560 dynamic enhanced font 'sans,14' background rgb 'white'
set logscale xy
set format x '10^{%L}'
set format y '10^{%L}'
set grid xtics ytics mxtics mytics lc rgb '#e0e0e0'
set key top left box opaque font 'sans,13'
set xlabel 'asteroid diameter (m)'
set xrange [10:1e6]

set output '$out/energies.svg'
set title 'Energy to destroy a pyrite asteroid, and to let it strike'
set ylabel 'energy (megatons of TNT)'
set yrange [*:*]
plot '$work/sweep.tsv' using 'diameter_m':'impact_energy_min_mt':'impact_energy_max_mt' \
       with filledcurves fs transparent solid 0.25 noborder lc rgb '#d62728' title 'impact, 11.2 to 40 km/s', \
     '' using 'diameter_m':'vaporization_per_charge_mt' with lines lw 2 lc rgb '#1f77b4' title 'per charge: vaporize', \
     '' using 'diameter_m':'melting_per_charge_mt' with lines lw 2 dt 2 lc rgb '#2ca02c' title 'per charge: melt', \
     '' using 'diameter_m':(column('fragmentation_mt') / 2) with lines lw 2 dt 4 lc rgb '#9467bd' \
       title 'per charge: fragment', \
     '$work/samples.tsv' using 'diameter_m':'vaporization_per_charge_mt' with points pt 7 ps 0.9 lc rgb 'black' \
       notitle, \
     '' using 'diameter_m':'vaporization_per_charge_mt':'name' with labels rotate by -35 left offset 0.6,-0.6 \
       font 'sans,11' notitle

set output '$out/crater.svg'
set title 'Crater and dust layer, between impacts at 11.2 and 40 km/s'
set ylabel 'crater radius and depth (km)'
set y2label 'dust layer thickness (m)'
set logscale y2
set format y2 '10^{%L}'
set ytics nomirror
set y2tics
set key top left
# The crust the depth is compared with: 5 km everywhere, 35 km under continents.
set arrow 1 from graph 0, first 5 to graph 1, first 5 nohead dt 3 lc rgb '#666666'
set arrow 2 from graph 0, first 35 to graph 1, first 35 nohead dt 3 lc rgb '#666666'
set label 1 'thinnest crust, 5 km' at graph 0.98, first 5 right offset 0,0.6 font 'sans,11' tc rgb '#444444'
set label 2 'continental crust, 35 km' at graph 0.98, first 35 right offset 0,0.6 font 'sans,11' tc rgb '#444444'
plot '$work/sweep.tsv' using 'diameter_m':'crater_radius_min_km':'crater_radius_max_km' \
       with filledcurves fs transparent solid 0.35 noborder lc rgb '#1f77b4' title 'crater radius (km)', \
     '' using 'diameter_m':'crater_depth_min_km':'crater_depth_max_km' \
       with filledcurves fs transparent solid 0.35 noborder lc rgb '#ff7f0e' title 'crater depth (km)', \
     '' using 'diameter_m':'dust_layer_min_m':'dust_layer_max_m' axes x1y2 \
       with filledcurves fs transparent solid 0.35 noborder lc rgb '#2ca02c' title 'dust layer (m, right axis)'
EOF
echo "drew $out/energies.svg and $out/crater.svg"
