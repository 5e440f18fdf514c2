# The play-through each level's chart and walkthrough page are made from: the shortest way
# from a new game to the level's complete page. Sourced by charts.sh and walkthroughs.sh, and
# read by the tests that check those documents are current.
shortest_path() {
  echo "tests/levels/walkthroughs/level$1.txt"
}
