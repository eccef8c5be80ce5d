// Reading the log of the stand-in tools (tests/tools): one tab-separated line per call
// ("gcloud<TAB>container<TAB>..."), and after it the lines a stand-in adds about the files
// it was given ("manifest<TAB>path<TAB>mode<TAB>content", "kubeconfig<TAB>mode<TAB>path").
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace tkctl::standins {

// Each call: the program name and arguments, then a note per file it was given
// ("manifest mode 600 first line kind: Namespace", "KUBECONFIG mode 600").
inline std::vector<std::vector<std::string>> ReadCalls(const std::string& path) {
  std::vector<std::vector<std::string>> calls;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
      size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (fields[0] == "manifest" && fields.size() == 4 && !calls.empty()) {
      calls.back().push_back("manifest mode " + fields[2] + " first line " + fields[3].substr(0, fields[3].find('|')));
    } else if (fields[0] == "kubeconfig" && (fields.size() == 2 || fields.size() == 3) && !calls.empty()) {
      calls.back().push_back("KUBECONFIG mode " + fields[1]);
    } else {
      calls.push_back(std::move(fields));
    }
  }
  return calls;
}

// The paths of the files handed to the tools through KUBECONFIG, in the order of the calls.
inline std::vector<std::string> KubeconfigPaths(const std::string& path) {
  std::vector<std::string> paths;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("kubeconfig\t")) continue;
    const size_t tab = line.find('\t', 11);
    if (tab != std::string::npos) paths.push_back(line.substr(tab + 1));
  }
  return paths;
}

}  // namespace tkctl::standins
