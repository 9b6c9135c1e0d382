/*
 * Runs the service from start to stop: it listens, asks for the directory to be loaded, then
 * answers until a signal ends it. The reloader and the HTTP service share one release holder,
 * given to both by reference. Signals, file changes and a timer come in as callbacks registered
 * with the service before Run(), and each of the three can ask the reloader for a load.
 */
#include "service/service_run.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/file_watch.hpp"
#include "platform/processor_count.hpp"
#include "platform/program_message.hpp"
#include "platform/signal_events.hpp"
#include "platform/write_all.hpp"
#include "service/directory_reloader.hpp"
#include "service/http_service.hpp"
#include "service/release_holder.hpp"
#include "service/service_metrics.hpp"

namespace voradial {

namespace {

// A line of the log: standard error, one write, whatever other threads write.
void LogLine(std::string_view line) {
  if (!line.empty() && line.back() == '\n') {
    WriteAll(STDERR_FILENO, line);
    return;
  }
  std::string whole = "voradial: ";
  whole += line;
  whole += '\n';
  WriteAll(STDERR_FILENO, whole);
}

}  // namespace

int RunService(const ServiceOptions& options) {
  IgnoreBrokenPipes();
  // Before any thread: every thread started after it has the signals blocked, and they
  // come through the descriptor alone.
  SignalEvents signals({SIGTERM, SIGINT, SIGHUP});
  // Declared before the service and the reloader, which are given references to it, so that it is
  // destroyed after them.
  ReleaseHolder holder;
  ServiceMetrics metrics;
  // At least one thread, even where the limit or the processor count is 0; 16 processors under a
  // limit of 8 give 8.
  const unsigned threads = std::max(1u, std::min(UsableProcessors(), options.thread_limit));
  std::unique_ptr<HttpService> service;
  try {
    service = std::make_unique<HttpService>(options, threads, holder, metrics, LogLine);
  } catch (const std::system_error& failure) {
    WriteProgramMessage("cannot listen at " + ShowListenAddress(options.address) + ": " +
                        std::strerror(failure.code().value()));
    return kUsageStatus;
  }
  DirectoryReloader reloader(options.directory_file, holder, options.serve_with_errors, LogLine);
  reloader.Request();

  if (signals.Descriptor() >= 0) {
    service->WatchDescriptor(::dup(signals.Descriptor()), [&signals, &reloader, &service] {
      // Several signals may be waiting at one wake-up, so they are taken until none is left.
      while (const auto signal_number = signals.Take()) {
        if (*signal_number == SIGHUP) {
          LogLine("SIGHUP: loading the directory file again");
          reloader.Request();
        } else {
          service->Stop();
        }
      }
    });
  }
  FileWatch watch(options.directory_file);
  if (watch.Descriptor() >= 0) {
    service->WatchDescriptor(::dup(watch.Descriptor()), [&watch, &reloader] {
      if (watch.TakeEvents()) reloader.Request();
    });
  }
  service->Every(kFileCheckInterval, [&reloader] { reloader.RequestIfChanged(); });

  ListenAddress bound = service->Bound();
  // Changes only this copy, which is for the log line.
  if (bound.host.empty()) bound.host = "0.0.0.0";
  LogLine("serving " + options.directory_file + " at http://" + ShowListenAddress(bound) + "/ on " +
          std::to_string(threads) + (threads == 1 ? " thread" : " threads"));
  service->Run();
  LogLine("stopped");
  return 0;
}

}  // namespace voradial
