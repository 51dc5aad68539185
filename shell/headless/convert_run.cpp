/*
 * Runs one model conversion and turns a std::exception from it into an error line and exit status
 * 1, so the caller has only the status to look at.
 */
#include "shell/headless/convert_run.h"

#include <exception>
#include <ostream>

#include "models/model_convert.h"

namespace kv {

int runConvert(const CliOptions& o, std::ostream& out, std::ostream& err) {
    try {
        const std::string note =
            model::convertModelFile(o.scene, o.out, static_cast<size_t>(o.polygons));
        if (!note.empty()) out << note << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << "korvane: cannot convert " << o.scene << ": " << e.what() << '\n';
        return 1;
    }
}

}  // namespace kv
