#include "compose/MonitorFiles.h"

namespace compose {

std::string MonitorFile(const std::string& file, int index) {
    if (index == 0) return file;
    const std::size_t slash = file.find_last_of('/');
    const std::size_t dot = file.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::size_t at = hasExtension ? dot : file.size();
    return file.substr(0, at) + "-" + std::to_string(index + 1) + file.substr(at);
}

}  // namespace compose
