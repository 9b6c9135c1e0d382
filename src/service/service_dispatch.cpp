/*
 * Turns the parsed command line into ServiceOptions and hands them to RunService, whose result
 * becomes the exit status. The address is parsed first, so a bad one ends in a usage error before
 * any service is started.
 */
#include "service/service_dispatch.hpp"

#include "app/directory_file_name.hpp"
#include "platform/program_message.hpp"
#include "runtime/quoted_text.hpp"
#include "service/service_run.hpp"

namespace voradial {

int RunServeCommand(const CommandLine& command) {
  const std::string_view text =
      command.serve_address.empty() ? kDefaultListenAddress : command.serve_address;
  const std::optional<ListenAddress> address = ParseListenAddress(text);
  if (!address) {
    return ReportUsageError("invalid address " + Quoted(text) +
                            ": HOST:PORT, [IPV6]:PORT or :PORT, with a numeric host");
  }
  ServiceOptions options;
  options.address = *address;
  // Zero means not given, here and for the connections below: the default in ServiceOptions then
  // stays.
  if (command.serve_threads > 0) options.thread_limit = command.serve_threads;
  if (command.max_connections > 0) options.limits.connections = command.max_connections;
  options.serve_with_errors = command.serve_with_errors;
  options.json_log = command.form == OutputForm::kJsonLines;
  options.quiet = command.quiet;
  options.directory_file = std::string(kDirectoryFileName);
  return RunService(options);
}

}  // namespace voradial
