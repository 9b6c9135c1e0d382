# fish completion of voradial(1): its options; -C and --directory complete directories,
# the operands of --check, --diff and --numbers complete file names, and the other
# options' arguments (an area code, an exchange, a name, a count) nothing.
# The options are those of `voradial --help`, one a line here: a test holds the two equal.
complete -c voradial -f
complete -c voradial -s C -l directory -x -a '(__fish_complete_directories)' -d 'Change to DIR before anything else'
complete -c voradial -l search -x -d 'Search once without a screen: AREA EXCHANGE'
complete -c voradial -l list -d 'Print every reachable city and their number'
complete -c voradial -l check -d 'Report the faults of directory files'
complete -c voradial -l max-findings -x -d 'Show at most N findings of each code and file'
complete -c voradial -l diff -r -F -d 'Print what the search answers differently in NEW'
complete -c voradial -l numbers -d 'Answer every phone number of the files, one a line'
complete -c voradial -l city -x -d 'Every city whose name holds TEXT'
complete -c voradial -l area -x -d 'Every city filed under the area code AREA'
complete -c voradial -l json -d 'Answer in JSON Lines, one object a line'
complete -c voradial -s h -l help -d 'Print the help and exit'
complete -c voradial -l version -d 'Print the name and the version and exit'
# The operands of --check, --numbers and --diff: file names.
complete -c voradial -n '__fish_seen_argument -l check -l numbers -l diff' -F
