# fish completion of voradial(1), made from the program's table of options by
# tools/shell_completions.cpp: write it again with scripts/completions.sh, not by hand.
# An option's DIR completes directories, its FILEs (and OLD and NEW) file names,
# any other argument (a code, a text, a count) nothing.
complete -c voradial -f
complete -c voradial -s C -l directory -x -a '(__fish_complete_directories)' -d 'Change to DIR before anything else'
complete -c voradial -l search -x -d 'Search once, without a screen, and print the answer'
complete -c voradial -l list -d 'Print every reachable city and their number'
complete -c voradial -l check -d 'Report the faults of directory files (voradial.dat unless told; - is standard input) as FILE:LINE:COLUMN'
complete -c voradial -l max-findings -x -d 'Show at most N findings of each code and file (1 to 999,999,999; 100)'
complete -c voradial -l diff -r -F -d 'Print what the search answers differently in NEW'
complete -c voradial -l numbers -d 'Answer every phone number of the FILEs (- or none: standard input), one a line, in a table'
complete -c voradial -l city -x -d 'Every city whose name holds TEXT (any case), with the exchanges listed after it'
complete -c voradial -l area -x -d 'Every city filed under the area code AREA, likewise'
complete -c voradial -l answers -d 'The table of every area code and exchange that the search finds, with its answer'
complete -c voradial -l tsv -d 'Answer in a tab-separated table (the plain form of --numbers and --answers)'
complete -c voradial -l csv -d 'Answer in CSV (RFC 4180), one row a record'
complete -c voradial -l serve -d 'Answer over HTTP at ADDRESS (127.0.0.1:8080; :PORT for every interface) until SIGTERM'
complete -c voradial -l threads -x -d 'Serve on at most N threads (one per processor, up to 8)'
complete -c voradial -l max-connections -x -d 'Serve at most N connections at once (1024); past them, new ones get 503'
complete -c voradial -l serve-with-errors -d 'Serve a file in which --check finds errors'
complete -c voradial -l quiet -d 'Log no line per request'
complete -c voradial -l json -d 'Answer in JSON Lines, one object a line'
complete -c voradial -l header -d 'Begin a table with a row naming its columns'
complete -c voradial -s h -l help -d 'Print this help and exit'
complete -c voradial -l version -d 'Print the name and the version and exit'
# The operands after an option of files: file names.
complete -c voradial -n '__fish_seen_argument -l check -l diff -l numbers' -F
