// An advisory lock on a run's output folder, so that two runs writing in one
// folder never mix their files: a single run waits for the other to finish,
// a sweep (hours long) is refused at once. Taking the lock also removes the
// temporaries a killed run of ours left there.
#pragma once

#include <filesystem>
#include <string>

namespace pradelia {

class BloqueoDirectorio {
  public:
    BloqueoDirectorio() = default;
    BloqueoDirectorio(const BloqueoDirectorio&) = delete;
    BloqueoDirectorio& operator=(const BloqueoDirectorio&) = delete;
    ~BloqueoDirectorio();

    // Locks the folder, which must exist. esperar: wait while another run
    // holds it; otherwise refuse. Empty string or a message naming the folder.
    std::string tomar(const std::filesystem::path& directorio, bool esperar);

  private:
    int fd_ = -1;
};

}  // namespace pradelia
