#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace sampling {

// The lines of a test data file that hold data: neither empty nor a "#" comment.
inline std::vector<std::string> DataLines(const char* path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line))
        if (!line.empty() && line.front() != '#')
            lines.push_back(line);
    return lines;
}

} // namespace sampling
