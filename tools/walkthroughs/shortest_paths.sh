# The play-through each level's chart and walkthrough page are made from: the shortest way
# from a new game to the level's complete page, as the explorer found it
# (`lanternhall --headless --explore N --out DIR` writes it as DIR/levelN/shortest.txt; it is
# kept beside the level's page). Sourced by charts.sh and walkthroughs.sh, and read by the
# tests that check those documents are current.
shortest_path() {
  echo "docs/walkthroughs/level$1/shortest.txt"
}
