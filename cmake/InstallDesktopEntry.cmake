# Run by cmake --install: writes the application menu's entry for trackmill with the installed program's absolute
# path in Exec=, for the prefix the install is given, and installs it. <prefix>/bin may not be on PATH yet (Debian's
# profile adds ~/.local/bin only at the next login), so the entry does not count on it.
# Set before: trackmill_entry_source (the entry with "Exec=trackmill"), trackmill_program (the program's path),
# trackmill_entry_dir (where the entry goes), trackmill_entry_scratch (a folder of the build to write it in).

# Exec= takes the path as one argument: quoted when it holds a character the entry's quoting rules reserve, with
# the escapes those rules ask for inside the quotes, then once more for the entry's string escapes; and "%" doubled.
set(exec "${trackmill_program}")
string(REPLACE "%" "%%" exec "${exec}")
if(NOT exec MATCHES "^[A-Za-z0-9/._+,:@%-]+$")
  string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\\\"" exec "${exec}")
  string(REPLACE "`" "\\\\`" exec "${exec}")
  string(REPLACE "$" "\\\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()

file(READ "${trackmill_entry_source}" entry)
string(REPLACE "\nExec=trackmill\n" "\nExec=${exec}\n" entry "${entry}")
file(WRITE "${trackmill_entry_scratch}/trackmill.desktop" "${entry}")
# An entry installed before, even within the same second, gives way to this one.
file(REMOVE "$ENV{DESTDIR}${trackmill_entry_dir}/trackmill.desktop")
file(INSTALL DESTINATION "${trackmill_entry_dir}" TYPE FILE FILES "${trackmill_entry_scratch}/trackmill.desktop")
